/*
 * Keeps the member list and answers which toggles are on. The on state itself lives in the
 * toggles, and entries can read as empty, so the loops test each Ref before using it.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace qv {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : m_toggles) {
        if (t && t->isOn()) return t.Get();
    }
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_toggles) {
        if (t) out.push_back(t.Get());
    }
    return out;
}

void ToggleGroup::Add(Toggle* toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), toggle) == m_toggles.end()) m_toggles.push_back(toggle);
}

void ToggleGroup::Remove(const Toggle* toggle) {
    // Clears out empty entries along with the given toggle.
    std::erase_if(m_toggles, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle* on, bool notify) {
    // Listeners may change membership: work on a copy.
    for (Toggle* t : Toggles()) {
        // Uses SetFromGroup because Toggle::Set could refuse: the new toggle is not on yet, so the
        // old one still counts as the last one on.
        if (t != on) t->SetFromGroup(false, notify);
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    for (const Ref<Toggle>& t : m_toggles) {
        if (t && t.Get() != except && t->isOn()) return true;
    }
    return false;
}

}  // namespace qv
