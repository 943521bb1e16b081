#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace qv {

/// The countdown to the next gameplay advert break. The break owner raises the
/// class flag, watches the time and restarts it; reaching 0 stops every advert
/// countdown and shows a red 00. Its flag is separate from the mission countdowns'.
class TimeControllerAd : public Component {
public:
    /// Where the remaining time is shown.
    Ref<Text> timeTM;
    /// Seconds left; set by the owner, counted down here in game time.
    float timeToCompleteLevel = 0.0f;
    /// True while counting is on for every advert countdown; the first to reach 0 turns it off.
    static inline bool starttimer = false;

    void Update() override;
};

}  // namespace qv
