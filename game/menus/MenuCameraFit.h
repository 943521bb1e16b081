#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Keeps a menu camera's stage framed on any window shape: on a window narrower than
/// 16:9 (a phone held upright) the vertical field of view opens up so that the view
/// keeps most of the width it has on a 16:9 window (`widthKept`), instead of cutting
/// the stage down to a sliver.
class MenuCameraFit : public Component {
public:
    /// Vertical field of view, in degrees, on windows of 16:9 and wider.
    float fieldOfView = 40.0f;
    /// How much of the 16:9 view's width a narrow window keeps (1: all of it; less
    /// shows what stands on the stage bigger, with its sides cut off).
    float widthKept = 0.7f;

    /// The vertical field of view for a window of that shape (width / height).
    static float FieldOfViewFor(float fieldOfView, float aspect, float widthKept = 1.0f);

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace qv
