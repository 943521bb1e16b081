/*
 * Checks whether a text names a device input, with one test per kind of input. A key passes if it
 * is a single UTF-8 character or stands in the key table; pad buttons and axes have tables of
 * their own, and mouse buttons are compared directly. Nothing is stored and no call depends on
 * another. The kinds overlap: "left" is both a key and a mouse button, and "a" both a key and a
 * pad button, so a caller must already know which device it is asking about.
 */
#include "platform/input/InputNames.h"

#include <algorithm>
#include <iterator>

namespace qv {
namespace {

// Keys that do not type a character, by the name the desktop program gives them
// (its window library's key names, lower case).
constexpr std::string_view kNamedKeys[] = {
    "ac back",
    "ac bookmarks",
    "ac forward",
    "ac home",
    "ac refresh",
    "ac search",
    "ac stop",
    "again",
    "alterase",
    "app1",
    "app2",
    "application",
    "audiofastforward",
    "audiomute",
    "audionext",
    "audioplay",
    "audioprev",
    "audiorewind",
    "audiostop",
    "backspace",
    "brightnessdown",
    "brightnessup",
    "calculator",
    "call",
    "cancel",
    "capslock",
    "clear",
    "clear / again",
    "computer",
    "copy",
    "crsel",
    "currencysubunit",
    "currencyunit",
    "cut",
    "decimalseparator",
    "delete",
    "displayswitch",
    "down",
    "eject",
    "end",
    "endcall",
    "escape",
    "execute",
    "exsel",
    "f1",
    "f10",
    "f11",
    "f12",
    "f13",
    "f14",
    "f15",
    "f16",
    "f17",
    "f18",
    "f19",
    "f2",
    "f20",
    "f21",
    "f22",
    "f23",
    "f24",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "find",
    "help",
    "home",
    "insert",
    "kbdillumdown",
    "kbdillumtoggle",
    "kbdillumup",
    "keypad !",
    "keypad #",
    "keypad %",
    "keypad &",
    "keypad &&",
    "keypad (",
    "keypad )",
    "keypad *",
    "keypad +",
    "keypad +/-",
    "keypad ,",
    "keypad -",
    "keypad .",
    "keypad /",
    "keypad 0",
    "keypad 00",
    "keypad 000",
    "keypad 1",
    "keypad 2",
    "keypad 3",
    "keypad 4",
    "keypad 5",
    "keypad 6",
    "keypad 7",
    "keypad 8",
    "keypad 9",
    "keypad :",
    "keypad <",
    "keypad =",
    "keypad = (as400)",
    "keypad >",
    "keypad @",
    "keypad ^",
    "keypad a",
    "keypad b",
    "keypad backspace",
    "keypad binary",
    "keypad c",
    "keypad clear",
    "keypad clearentry",
    "keypad d",
    "keypad decimal",
    "keypad e",
    "keypad enter",
    "keypad f",
    "keypad hexadecimal",
    "keypad memadd",
    "keypad memclear",
    "keypad memdivide",
    "keypad memmultiply",
    "keypad memrecall",
    "keypad memstore",
    "keypad memsubtract",
    "keypad octal",
    "keypad space",
    "keypad tab",
    "keypad xor",
    "keypad {",
    "keypad |",
    "keypad ||",
    "keypad }",
    "left",
    "left alt",
    "left ctrl",
    "left gui",
    "left shift",
    "mail",
    "mediaselect",
    "menu",
    "modeswitch",
    "mute",
    "numlock",
    "oper",
    "out",
    "pagedown",
    "pageup",
    "paste",
    "pause",
    "power",
    "printscreen",
    "prior",
    "return",
    "right",
    "right alt",
    "right ctrl",
    "right gui",
    "right shift",
    "scrolllock",
    "select",
    "separator",
    "sleep",
    "softleft",
    "softright",
    "space",
    "stop",
    "sysreq",
    "tab",
    "thousandsseparator",
    "undo",
    "up",
    "volumedown",
    "volumeup",
    "www",
};

constexpr std::string_view kPadButtons[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};

constexpr std::string_view kPadAxes[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

// N is deduced from the array, so a name added to a table is searched without a count to update.
// The comparison is exact, case included: "space" is found in the key table, "Space" is not.
template <std::size_t N>
bool In(const std::string_view (&names)[N], std::string_view name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// One UTF-8 encoded character: what a key that types a character is named by.
bool OneCharacter(std::string_view name) {
    // Must come first, because reading name[0] of an empty view is undefined.
    if (name.empty()) return false;
    // Plain char may be signed, which would make bytes from 0x80 up negative and let them pass as
    // ASCII below.
    const auto lead = static_cast<unsigned char>(name[0]);
    // The top bits of the lead byte tell how long the sequence is. "ö" is the bytes C3 B6: C3 >> 5
    // is 6, so 2 bytes are expected. A stray continuation byte such as B6 matches no pattern and
    // gives 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xe  ? 3
                         : (lead >> 3) == 0x1e ? 4
                                               : 0;
    // The whole name must be that one character: "w" passes, while "f1" has a one-byte lead but
    // size 2 and is left to the table.
    if (length == 0 || name.size() != length) return false;
    for (std::size_t i = 1; i < length; ++i) {
        // Each following byte must have the form 10xxxxxx; B6 >> 6 is 2, so "ö" passes.
        if ((static_cast<unsigned char>(name[i]) >> 6) != 0x2) return false;
    }
    // Blanks and control characters are named keys ("space", "tab") or no keys at all.
    return length > 1 || (lead > 0x20 && lead != 0x7f);
}

}  // namespace

// No table entry is a single character, so a key is accepted by just one of the two tests.
bool InputNames::IsKey(std::string_view name) { return OneCharacter(name) || In(kNamedKeys, name); }

bool InputNames::IsMouseButton(std::string_view name) { return name == "left" || name == "right" || name == "middle"; }

bool InputNames::IsPadButton(std::string_view name) { return In(kPadButtons, name); }

bool InputNames::IsPadAxis(std::string_view name) { return In(kPadAxes, name); }

}  // namespace qv
