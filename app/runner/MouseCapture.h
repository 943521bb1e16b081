#pragma once

namespace qv {

/// When the desktop program captures the mouse for looking (the cursor hidden, motion
/// read as relative turns, so the view can go all the way round and never stops at the
/// window's edge), and when the cursor comes back.
struct MouseCapture {
    struct State {
        /// The window has the keyboard focus.
        bool focused = false;
        /// Frames run by a script (which never takes the player's mouse).
        bool scripted = false;
        /// The gameplay scene is open (menus always have the cursor).
        bool gameplay = false;
        /// A panel covers the middle of the screen (pause, results, a briefing).
        bool panelOpen = false;
        /// The player holds the cursor key (Left Alt) to click on-screen buttons.
        bool cursorKeyHeld = false;
        /// The last input was a touch: the screen's own buttons are in use.
        bool touchUsedLast = false;
    };

    /// Left Alt, by its name in the bindings' key names.
    static constexpr const char* kCursorKey = "left alt";

    static bool Wanted(const State& state) {
        return state.focused && !state.scripted && state.gameplay && !state.panelOpen && !state.cursorKeyHeld &&
               !state.touchUsedLast;
    }

    /// A UI element that takes the pointer covers the middle of the screen and at least
    /// half of it each way: a panel is open, the player needs the cursor. Small things
    /// there (the crosshair) do not count.
    static bool PanelOpen(float screenWidth, float screenHeight);
};

}  // namespace qv
