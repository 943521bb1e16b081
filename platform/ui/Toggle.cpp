/*
 * Changes an on/off state under the rule of its group. Clicks and setters go through Set, which
 * consults the group; SetFromGroup then updates state, check mark and listeners without asking the
 * group again.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace qv {

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    const bool before = m_isOn;
    Set(!m_isOn, true);
    return m_isOn != before;
}

void Toggle::Set(bool on, bool notify) {
    if (ToggleGroup* g = m_group.Get()) {
        // Refuses to switch off the only toggle that is on; Click then returns false.
        if (!on && m_isOn && !g->allowSwitchOff && !g->AnyOtherOn(this)) return;
        if (on) g->TurnOthersOff(this, notify);
    }
    SetFromGroup(on, notify);
}

void Toggle::SetFromGroup(bool on, bool notify) {
    if (m_isOn == on) return;
    m_isOn = on;
    if (Image* check = graphic.Get()) check->SetEnabled(on);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Remove(this);
    m_group = group;
    if (!group) return;
    group->Add(this);
    if (m_isOn) group->TurnOthersOff(this, true);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    // Needs OnPointerUp to have recorded the release first, otherwise the click is dropped.
    if (TakeRelease(data.pointerId)) Click();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.Get()) g->Remove(this);
}

}  // namespace qv
