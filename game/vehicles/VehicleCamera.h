#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The driving camera, on its own rig; enabled only while the player drives. It
/// follows `target` (the driven vehicle's root) from behind, or sits at one of the
/// vehicle's extra views: `Switch` 0 is the follow view, k is extra view k - 1.
///
/// The follow view sits `distance` behind and `height` above the vehicle, looking
/// down at it by `Angle` degrees, and turns after the vehicle's heading smoothly; a
/// sphere cast from the vehicle back to that spot pulls the camera in front of any
/// wall in between, so it never sits inside one.
class VehicleCamera : public Component {
public:
    /// per second: how fast the follow view swings round after the vehicle's heading
    static constexpr float kTurnRate = 4.0f;
    /// metres: the camera's clearance from walls
    static constexpr float kClipRadius = 0.3f;
    /// metres above the vehicle's root that the follow view looks at
    static constexpr float kLookHeight = 1.0f;

    Ref<GameObject> target;
    /// The view in use; keeps its value across entries.
    int Switch = 0;
    /// The driven vehicle's extra views (its `CarComponents.cameraViewSetting`).
    std::vector<Ref<GameObject>> cameraSwitchView;
    /// The follow view: metres behind, metres above, degrees looking down.
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;

    void OnEnable() override;
    void LateUpdate() override;

    /// Puts the camera in place at once (no swing), as on getting in.
    void Snap();

private:
    void Place(bool smooth);

    float m_yaw = 0.0f;
};

}  // namespace qv
