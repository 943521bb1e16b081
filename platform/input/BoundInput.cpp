/*
 * Turns key events and presses of named controls into touch-control button presses and axis
 * values. Key drops repeats, passes the change to Input, feeds bound buttons through Button under
 * the holder name "key " plus the key's name, and rebuilds the axis sums if the key drives an
 * axis. The sums are derived from the held keys, so RecomputeKeyAxes has to run after those
 * change.
 */
#include "platform/input/BoundInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace qv {

BoundInput::BoundInput(Bindings bindings) : m_bindings(std::move(bindings)) { RecomputeKeyAxes(); }

void BoundInput::RegisterControls() const {
    for (const std::string& axis : m_bindings.AxisNames()) TouchControls::RegisterAxis(axis);
    for (const std::string& button : m_bindings.ButtonNames()) TouchControls::RegisterButton(button);
}

void BoundInput::Button(const std::string& control, bool down, const std::string& holder) {
    std::vector<std::string>& holders = m_buttonHolders[control];
    const auto it = std::find(holders.begin(), holders.end(), holder);
    if (down) {
        if (it != holders.end()) return;
        // A key does what the on-screen button would: nothing while that is hidden.
        if (holders.empty() && !TouchControls::IsButtonOffered(control)) return;
        holders.push_back(holder);
        // Only the first holder presses and only the last one releases: with "key space" and "pad
        // a" both on Jump, letting go of space leaves Jump down.
        if (holders.size() == 1) TouchControls::PressButton(control);
    } else {
        // A press refused while the button was hidden added no holder, so its release ends here.
        if (it == holders.end()) return;
        holders.erase(it);
        if (holders.empty()) TouchControls::ReleaseButton(control);
    }
}

bool BoundInput::Holds(const std::string& control, const std::string& holder) const {
    const auto it = m_buttonHolders.find(control);
    return it != m_buttonHolders.end() && std::find(it->second.begin(), it->second.end(), holder) != it->second.end();
}

void BoundInput::Key(const std::string& name, bool down) {
    if (name.empty()) return;
    const bool wasDown = m_heldKeys[name];
    if (wasDown == down) return;  // key repeat
    m_heldKeys[name] = down;
    Input::SetKey(name, down);
    bool axes = false;
    for (const Binding* b : m_bindings.For(BindingSource::Key, name)) {
        if (b->target == BindingTarget::Button) Button(b->control, down, "key " + name);
        if (b->target == BindingTarget::Axis) axes = true;
    }
    if (!axes) return;
    const std::map<std::string, float> before = m_keyAxes;
    RecomputeKeyAxes();
    // Written at once, for runs with no device loop; the desktop program adds its pads'
    // share before each frame. Only the axes this key moves, so an on-screen stick that
    // drives another axis is left alone.
    for (const auto& [axis, value] : m_keyAxes) {
        const auto old = before.find(axis);
        // The sums are compared unclamped: two held keys worth 1 each store 2 but write 1.
        if (old == before.end() || old->second != value) TouchControls::SetAxis(axis, std::clamp(value, -1.0f, 1.0f));
    }
}

void BoundInput::RecomputeKeyAxes() {
    std::map<std::string, float> sums;
    for (const Binding& b : m_bindings.all()) {
        if (b.source != BindingSource::Key || b.target != BindingTarget::Axis) continue;
        // An axis with no key held still gets an entry of 0, so Key sees the drop from 1 to 0 and
        // writes it.
        sums.try_emplace(b.control, 0.0f);
        if (const auto held = m_heldKeys.find(b.input); held != m_heldKeys.end() && held->second) {
            sums[b.control] += b.value;
        }
    }
    m_keyAxes = std::move(sums);
}

void BoundInput::ReleaseAll() {
    // Once marked up here, a key's own later release counts as a repeat in Key and does nothing.
    for (auto& [name, down] : m_heldKeys) {
        if (down) Input::SetKey(name, false);
        down = false;
    }
    for (auto& [control, holders] : m_buttonHolders) {
        if (!holders.empty()) TouchControls::ReleaseButton(control);
        holders.clear();
    }
    RecomputeKeyAxes();
}

}  // namespace qv
