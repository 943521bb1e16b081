#pragma once
#include <string>
#include <string_view>

#include "platform/input/Bindings.h"
#include "platform/input/ControlHints.h"

namespace qv {

/// The kinds of device a player can be using, as far as the screen cares.
enum class InputDevice {
    /// Touch, or the mouse on a free cursor: the buttons are what the player presses.
    Pointer,
    /// Keys, and the mouse while it looks (captured).
    Keyboard,
    Pad,
};

/// Which device the player used last, and what the on-screen buttons tell them about
/// it: at a keyboard each control's first key (or its mouse button when it has no
/// key), with a gamepad its first pad button or trigger, with touch nothing. Every
/// change of device publishes the hints in ControlHints.
class KeyHints {
public:
    explicit KeyHints(const Bindings& bindings);

    /// The player used `device`; returns true when that changed the hints.
    bool Use(InputDevice device);
    InputDevice device() const { return m_device; }

    /// The hints for `device` (empty for Pointer).
    ControlHints::Map For(InputDevice device) const;

    /// How a key name of the bindings reads on a button: "t" is "T", "escape" "Esc",
    /// "left shift" "Shift", "f9" "F9".
    static std::string KeyLabel(std::string_view key);
    /// "left" is "LMB", "right" "RMB", "middle" "MMB".
    static std::string MouseLabel(std::string_view button);
    /// Pad buttons and trigger axes: "a" is "A", "rightshoulder" "RB", "righttrigger"
    /// "RT", "dpdown" "D-Down", "back" "Back".
    static std::string PadLabel(std::string_view input);

private:
    ControlHints::Map m_keyboard;
    ControlHints::Map m_pad;
    InputDevice m_device = InputDevice::Pointer;
};

}  // namespace qv
