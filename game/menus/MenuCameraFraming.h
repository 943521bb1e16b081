#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Keeps a menu's 3D model where the screen's layout leaves room for it: on a window
/// at least as wide as 1280x720 the camera stands `wideOffset` from where the scene
/// put it, on a narrower one (a phone held upright) `narrowOffset`, still looking the
/// same way. Checked every frame, so a resized window reframes at once.
class MenuCameraFraming : public Component {
public:
    /// metres from the camera's place in the scene, on wide and on narrow windows
    Vector3 wideOffset{};
    Vector3 narrowOffset{};

    void Awake() override;
    void LateUpdate() override;

    /// Whether a window of this size counts as wide.
    static bool IsWide(float width, float height);

private:
    Vector3 m_rest{};
};

}  // namespace qv
