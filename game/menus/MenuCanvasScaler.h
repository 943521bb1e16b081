#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Keeps a whole menu layout on screen at any window shape: the canvas scales by
/// whichever of width and height is the tighter fit for its reference resolution, so
/// a wide window (1920x1080, 2560x1080) is laid out by its height and a square or
/// portrait one (1024x768, a phone held upright at 800x1280) by its width, and the
/// 1280x720 layout always fits inside, with the spare room above and below or beside.
class MenuCanvasScaler : public Component {
public:
    /// The width-or-height match for a window of this size: 1 (by height) when the window
    /// is at least as wide as the reference shape, else 0 (by width).
    static float MatchFor(float width, float height, float referenceWidth = 1280.0f, float referenceHeight = 720.0f);

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace qv
