/*
 * Turns the control bindings into short on-screen labels, one table for the keyboard with mouse
 * and one for the pad. Both tables are built once in the constructor; a change of input device
 * then picks one and hands it to ControlHints. Names without a special label are shown with
 * capitals.
 */
#include "app/runner/KeyHints.h"

#include <cctype>
#include <utility>

namespace qv {
namespace {

// Raises the first letter and each letter after a space, so "page one" becomes "Page One". The
// cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Capitalised(std::string_view text) {
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return out;
}

// Returns null when the name is not in the table, which the label functions take as the cue to
// capitalise it instead.
const char* Lookup(std::string_view name, std::initializer_list<std::pair<const char*, const char*>> table) {
    for (const auto& [from, to] : table) {
        if (name == from) return to;
    }
    return nullptr;
}

}  // namespace

KeyHints::KeyHints(const Bindings& bindings) {
    // A mouse button names a control only when no key does; a pad trigger only when no pad button does.
    ControlHints::Map mouse, triggers;
    for (const Binding& b : bindings.all()) {
        if (b.target != BindingTarget::Button) continue;
        switch (b.source) {
            // try_emplace keeps the first entry, so when two keys drive one control, the earlier
            // in bindings.all() gives the label.
            case BindingSource::Key: m_keyboard.try_emplace(b.control, KeyLabel(b.input)); break;
            case BindingSource::Mouse: mouse.try_emplace(b.control, MouseLabel(b.input)); break;
            case BindingSource::Pad: m_pad.try_emplace(b.control, PadLabel(b.input)); break;
            case BindingSource::PadAxis: triggers.try_emplace(b.control, PadLabel(b.input)); break;
        }
    }
    // merge moves over only the controls still absent: one bound to both space and the left mouse
    // button stays "Space", while one with the mouse button alone gets "LMB".
    m_keyboard.merge(mouse);
    m_pad.merge(triggers);
}

// Returns true only when the device changed; a repeat call leaves the published hints alone.
bool KeyHints::Use(InputDevice device) {
    if (device == m_device) return false;
    m_device = device;
    ControlHints::Set(For(device));
    return true;
}

ControlHints::Map KeyHints::For(InputDevice device) const {
    switch (device) {
        case InputDevice::Keyboard: return m_keyboard;
        case InputDevice::Pad: return m_pad;
        case InputDevice::Pointer: break;
    }
    // A pointer gets an empty map, so switching to it clears the labels.
    return {};
}

std::string KeyHints::KeyLabel(std::string_view key) {
    const char* named = Lookup(key, {{"escape", "Esc"},
                                     {"return", "Enter"},
                                     {"space", "Space"},
                                     {"left shift", "Shift"},
                                     {"right shift", "R Shift"},
                                     {"left ctrl", "Ctrl"},
                                     {"right ctrl", "R Ctrl"},
                                     {"left alt", "Alt"},
                                     {"right alt", "R Alt"},
                                     {"backspace", "Bksp"},
                                     {"delete", "Del"},
                                     {"pageup", "PgUp"},
                                     {"pagedown", "PgDn"}});
    return named ? named : Capitalised(key);
}

std::string KeyHints::MouseLabel(std::string_view button) {
    const char* named = Lookup(button, {{"left", "LMB"}, {"right", "RMB"}, {"middle", "MMB"}});
    return named ? named : Capitalised(button);
}

// Serves both pad buttons and pad axes, which is why the triggers sit in the same table.
std::string KeyHints::PadLabel(std::string_view input) {
    const char* named = Lookup(input, {{"leftshoulder", "LB"},
                                       {"rightshoulder", "RB"},
                                       {"lefttrigger", "LT"},
                                       {"righttrigger", "RT"},
                                       {"leftstick", "LS"},
                                       {"rightstick", "RS"},
                                       {"dpup", "D-Up"},
                                       {"dpdown", "D-Down"},
                                       {"dpleft", "D-Left"},
                                       {"dpright", "D-Right"}});
    return named ? named : Capitalised(input);
}

}  // namespace qv
