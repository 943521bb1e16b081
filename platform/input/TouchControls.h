#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace qv {

/// The registry of named on-screen controls that game code reads its input from.
/// Anything can feed it: the desktop program (keyboard, gamepad, touch), an
/// automation script or a test. Axes take effect at once; button presses and
/// releases are queued and applied at BeginFrame, which the frame loop calls once
/// at the very start of each frame. Main thread only.
class TouchControls {
public:
    /// What an on-screen button of a control shows now.
    enum class OnScreen { Gone, Hidden, Shown };

    /// Applies the button feeds queued since the last frame.
    static void BeginFrame();
    /// Forgets every control and every queued feed.
    static void Reset();

    static void RegisterAxis(const std::string& name);
    /// Clamped to -1..1; a value that is not a number reads as 0.
    static void SetAxis(const std::string& name, float value);
    /// 0 for unknown names.
    static float GetAxis(std::string_view name);

    static void RegisterButton(const std::string& name);
    static void PressButton(const std::string& name);
    static void ReleaseButton(const std::string& name);
    /// Held down this frame.
    static bool GetButton(std::string_view name);
    /// Went down at the start of this frame.
    static bool GetButtonDown(std::string_view name);
    /// Came up at the start of this frame.
    static bool GetButtonUp(std::string_view name);

    /// A stick that drives two axes. It starts visible and centred; registering an
    /// existing name moves it to the new axes.
    static void RegisterJoystick(const std::string& name, const std::string& horizontalAxis,
                                 const std::string& verticalAxis);
    static void ShowJoystick(std::string_view name);
    /// Centres the stick and ignores its feeds until shown again.
    static void HideJoystick(std::string_view name);
    /// Centres the stick: both its axes go to 0.
    static void ResetJoystick(std::string_view name);
    static bool IsJoystickVisible(std::string_view name);
    /// Sets the stick's two axes (each clamped to -1..1); ignored while hidden.
    static void SetJoystick(std::string_view name, Vector2 value);
    /// The sticks are drawn with the canvases of this sorting order: over them and
    /// every canvas below, under every canvas above (a black transition screen, a
    /// result panel). Until a scene sets it they are drawn over every canvas.
    static void SetJoystickSortingOrder(int sortingOrder);
    static int JoystickSortingOrder();

    /// Tells the registry that an on-screen button presses `name`; `state` says whether
    /// it is shown now (Gone once its object is destroyed, and it is then forgotten).
    static void AddOnScreenButton(const std::string& name, std::function<OnScreen()> state);
    /// False while `name` has on-screen buttons and every one of them is hidden:
    /// keys and pads press a control only while a player could press it on the
    /// screen. True for controls without on-screen buttons.
    static bool IsButtonOffered(std::string_view name);

    /// The sprite the desktop program draws for this button.
    static void SetButtonSprite(const std::string& name, std::string spriteName);
    /// Empty when none was set.
    static std::string GetButtonSprite(std::string_view name);

    /// Registered names, sorted, for drawing and for the `list` command.
    static std::vector<std::string> ButtonNames();
    static std::vector<std::string> AxisNames();
    static std::vector<std::string> JoystickNames();
};

}  // namespace qv
