#pragma once

namespace qv {

/// Hands the outside services' answers to the game on the frame loop: after every
/// frame's LateUpdate it delivers finished web requests (WebRequest::Pump) and the
/// analytics service's dependency checks (AnalyticsSdk::Pump). It joins the engine the
/// first time a service is set up or used; set-up (WebRequest::Use, AnalyticsSdk::OpenFile
/// or Reset) comes before the first frame, so answers never arrive a frame late once.
/// `Engine::Reset` empties the analytics and attribution journals through it.
class ServicePump {
public:
    static void Ensure();
};

}  // namespace qv
