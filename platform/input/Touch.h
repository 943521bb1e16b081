#pragma once
#include "platform/math/Vector2.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen as seen this frame. Positions are in pixels from the
/// bottom-left corner of the window, y up.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    /// Movement since the previous frame; zero on the frame the touch began.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace qv
