#pragma once
#include <map>
#include <string>

#include "platform/math/Vector2.h"

struct ImDrawList;

namespace qv {

/// The on-screen sticks of the touch-control registry: where each visible stick sits
/// (bottom-left for the first, bottom-right for a second), which pointer drags it,
/// and drawing it as a ring with a knob.
class JoystickOverlay {
public:
    /// Takes the pointer when `topLeft` (pixels, y down) is on a visible stick.
    bool PointerDown(int pointerId, Vector2 topLeft, Vector2 screen);
    /// True when this pointer drags a stick.
    bool PointerMove(int pointerId, Vector2 topLeft, Vector2 screen);
    bool PointerUp(int pointerId);
    void ReleaseAll();
    void Draw(ImDrawList* list, Vector2 screen) const;

    /// Centre and radius in pixels of a stick slot on a screen of that size.
    static void Place(int slot, Vector2 screen, Vector2& center, float& radius);

private:
    struct Drag {
        std::string stick;
        Vector2 center;
        float radius = 0.0f;
        Vector2 value;
    };
    std::map<int, Drag> m_drags;
};

}  // namespace qv
