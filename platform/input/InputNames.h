#pragma once
#include <string_view>

namespace qv {

/// The device input names the desktop program reports, lower case, as the bindings
/// file writes them: keys by their key name ("space", "left shift", "keypad 5", or the
/// character a key types: "w", "1", "ö"), mouse buttons, gamepad buttons and axes.
struct InputNames {
    static bool IsKey(std::string_view name);
    static bool IsMouseButton(std::string_view name);
    static bool IsPadButton(std::string_view name);
    static bool IsPadAxis(std::string_view name);
};

}  // namespace qv
