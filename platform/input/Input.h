#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace qv {

/// Keyboard, pointer and raw touches, as data fed by the desktop program, an
/// automation script or a test. Keys and pointer buttons follow the touch-control
/// button rules: feeds are queued, applied in order at BeginFrame, and each edge
/// lasts exactly one frame. Pointer positions are in pixels from the bottom-left
/// corner of the window, y up. Main thread only.
class Input {
public:
    /// Pointer motion in pixels times this gives the "Mouse X" / "Mouse Y" axes.
    static constexpr float kDefaultPointerSensitivity = 0.1f;

    /// Applies the feeds queued since the last frame; called once at the very start of each frame.
    static void BeginFrame();
    /// Forgets all keys, buttons, touches and pointer motion.
    static void Reset();

    /// Key names are lower case ("c", "left shift", "f9", "space"); other case is folded.
    static void SetKey(std::string_view keyName, bool down);
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);

    /// Where the pointer is now; the motion since the last frame feeds the mouse axes.
    static void SetPointerPosition(Vector2 pixels);
    static Vector2 PointerPosition();
    /// Relative motion (a captured cursor does not move). When any is fed between
    /// two frames it replaces the change of position for that frame.
    static void AddPointerDelta(Vector2 pixels);
    /// The pointer left the window: its next position is a fresh start, not a motion
    /// (the first position ever is treated the same way).
    static void ForgetPointerPosition();
    static void SetPointerSensitivity(float sensitivity);

    /// Button 0 is left, 1 right, 2 middle.
    static void SetPointerButton(int button, bool down);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// "Mouse X" and "Mouse Y": pointer motion over the last frame times the sensitivity.
    /// 0 for other names.
    static float GetAxis(std::string_view name);

    static void SetTouch(int fingerId, Vector2 position, TouchPhase phase);
    static std::size_t TouchCount();
    /// Out of range gives a Canceled touch with fingerId -1.
    static Touch GetTouch(std::size_t index);
};

}  // namespace qv
