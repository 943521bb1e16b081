#pragma once
#include "platform/math/Vector2.h"

namespace qv {

/// The size of the window the UI is laid out for, in pixels. The desktop program
/// sets it every frame and pointer events update it; parts of the UI that move
/// content without being handed a size (scroll views, their inertia) read it.
/// Starts at 1280x720 and returns there on Engine::Reset.
class UiScreen {
public:
    static constexpr Vector2 kDefaultSize{1280.0f, 720.0f};

    /// A size that is not positive (a minimised window) is ignored: the last good size stays.
    static void SetSize(float width, float height);
    static float width();
    static float height();
    static Vector2 size();
    static void Reset();
};

}  // namespace qv
