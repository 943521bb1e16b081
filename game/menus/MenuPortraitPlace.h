#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiPlace.h"

namespace qv {

/// Moves a menu element to another place on a window narrower than its canvas's
/// reference shape (a phone held upright), and back on a wide one: a button column
/// beside the stage in landscape sits under it in portrait.
class MenuPortraitPlace : public Component {
public:
    UiPlace landscape;
    UiPlace portrait;
    /// The element and its children grow by this in portrait, where the canvas is laid
    /// out by the window's width and its units are smaller on screen.
    float portraitScale = 1.0f;

    /// Portrait when the window is narrower than 1280x720 (the shape menus are laid out for).
    static bool IsPortrait(float width, float height);

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace qv
