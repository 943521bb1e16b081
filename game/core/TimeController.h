#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace qv {

/// The on-screen countdown of a timed mission. The mission sets the time, enables
/// the component and raises the class flag; it watches the time itself and ends
/// the mission. Reaching 0 stops every mission countdown and shows a red 00.
class TimeController : public Component {
public:
    /// Where the remaining time is shown.
    Ref<Text> timeTM;
    /// Seconds left; set by the owner, counted down here in game time.
    float timeToCompleteLevel = 0.0f;
    /// True while counting is on for every mission countdown; the first to reach 0 turns it off.
    static inline bool starttimer = false;

    void Update() override;
};

}  // namespace qv
