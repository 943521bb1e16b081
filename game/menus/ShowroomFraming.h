#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Keeps the showroom camera at a distance from the turntable that fits the car in
/// the window: its set distance in a wide window, farther back in a tall one (a
/// phone held upright sees less to the sides). Runs after the camera has orbited.
class ShowroomFraming : public Component {
public:
    /// The point the camera orbits.
    Ref<GameObject> centre;
    /// Metres from the centre in a wide window.
    float distance = 9.5f;

    /// How much farther back a window of that size puts the camera (1 for wide windows).
    static float DistanceFactor(float width, float height);

    void LateUpdate() override;
};

}  // namespace qv
