#include "platform/services/ServicePump.h"

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/WebRequest.h"

namespace qv {
namespace {

class ServicePumpSystem : public EngineSystem {
public:
    // After the audio bookkeeping and the other late systems.
    int Order() const override { return 200; }
    void OnLateFrame(float /*dt*/) override {
        WebRequest::Pump();
        AnalyticsSdk::Pump();
    }
    // A fresh run (a test case) starts with empty journals; the file stays as it is.
    void OnReset() override {
        AnalyticsSdk::Reset();
        AttributionSdk::Reset();
    }
};

}  // namespace

void ServicePump::Ensure() {
    // Never destroyed, like the other systems: the engine keeps a plain pointer.
    static ServicePumpSystem* system = [] {
        auto* s = new ServicePumpSystem();
        Engine::Get().AddSystem(s);
        return s;
    }();
    (void)system;
}

}  // namespace qv
