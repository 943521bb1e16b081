#include "game/combat/CombatButtons.h"

#include "game/combat/CombatScript.h"
#include "game/hero/weapons.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"

namespace qv {

void CombatButtons::Update() {
    auto* combat = GetComponent<CombatScript>();
    if (!combat || !combat->isActiveAndEnabled()) return;
    if (comboStandIn && TouchControls::GetButtonDown(kCombo)) {
        // The press counts only while the hero's button set shows the combo button
        // (not on a wall, in the air or at the wheel).
        const auto* buttons = GetComponent<weapons>();
        const GameObject* combo = buttons ? buttons->FireButton(weapons::kComboSlot) : nullptr;
        if (!buttons || (combo && combo->activeInHierarchy())) combat->OnAttack();
    }
    if (TouchControls::GetButtonDown(kCounter)) combat->OnCounter();
}

}  // namespace qv
