#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/input/Bindings.h"

namespace qv {

/// Keys and named controls fed through the player's bindings, the way the keyboard
/// works: a key goes to Input by its name, presses the touch-control buttons bound to
/// it and moves the axes bound to it; a control pressed by name (a script's `press`)
/// is held like a key bound to it. A button is pressed only while a player could press
/// it on the screen (TouchControls::IsButtonOffered), and stays down until the last
/// key or control holding it lets go. The desktop program and the script runner share
/// one; devices without a window library (tests, headless runs) use it as it is.
class BoundInput {
public:
    explicit BoundInput(Bindings bindings = Bindings::Defaults());

    const Bindings& bindings() const { return m_bindings; }
    /// Registers every control the bindings name, so the game can read them at once.
    void RegisterControls() const;

    /// A key went down or up; key repeats (the same state again) do nothing.
    void Key(const std::string& name, bool down);
    /// `holder` ("key space", "pad a", "script") presses or lets go of button `control`.
    void Button(const std::string& control, bool down, const std::string& holder);
    /// True when `holder` holds button `control` now.
    bool Holds(const std::string& control, const std::string& holder) const;

    /// Per axis bound to a key: the sum of the values of the keys held now.
    const std::map<std::string, float>& keyAxes() const { return m_keyAxes; }
    /// Lets go of every key and control, so nothing stays held (focus lost).
    void ReleaseAll();

private:
    void RecomputeKeyAxes();

    Bindings m_bindings;
    std::map<std::string, bool> m_heldKeys;
    // Which inputs hold each touch-control button, so two keys on one button release cleanly.
    std::map<std::string, std::vector<std::string>> m_buttonHolders;
    std::map<std::string, float> m_keyAxes;
};

}  // namespace qv
