#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Streams the open city round the object it sits on (the hero): every 2 s each
/// road path within 70 m is switched on and every other off, and each city area
/// within 200 m on and the rest off. The traffic system's root wakes 3 s after the
/// start, once the first areas are in.
class objopener2 : public Component {
public:
    /// metres within which a road path, and a city area, stays active
    static constexpr float kPathDistance = 70.0f;
    static constexpr float kAreaDistance = 200.0f;
    /// seconds between checks, and before the first area and path checks
    static constexpr float kCheckInterval = 2.0f;
    static constexpr float kFirstAreaCheck = 2.0f;
    static constexpr float kTrafficWake = 3.0f;

    /// The traffic system's root, woken at kTrafficWake.
    Ref<GameObject> ai;
    /// One marker per road path; the path is the marker's parent.
    std::vector<Ref<GameObject>> paths;
    /// City areas, switched themselves.
    std::vector<Ref<GameObject>> areaz;
    /// The last distance measured, metres.
    float dist = 0.0f;

    void Start() override;

    void wait();
    void DistanceChecker();
    void DistanceChecker1();
};

}  // namespace qv
