/*
 * Moves one trail object onto the striking limb and ends the effect in two timed steps.
 * SetTrailParent attaches the trail and schedules trailend, which hides it and schedules partsoff,
 * so the parts are set to outlast the trail by kPartsTime.
 */
#include "game/combat/AttackTrailController.h"

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

void AttackTrailController::SetTrailParent(int type) {
    if (TrailRenderer* t = trail.Get()) {
        // Off and on again starts an empty trail, so the jump to the limb draws no streak.
        GameObject* object = t->gameObject();
        object->SetActive(false);
        object->SetActive(true);
    }
    if (type == 0 || type == 1) {
        ShowPart(0);
        Attach(rightHand.Get());
    } else if (type == 2 || type == 3) {
        ShowPart(1);
        Attach(rightFoot.Get());
    } else {
        // Types other than 0 to 3 use the left foot and show no part.
        Attach(leftFoot.Get());
    }
    Invoke(&AttackTrailController::trailend, kTrailTime);
}

void AttackTrailController::trailend() {
    if (TrailRenderer* t = trail.Get()) t->gameObject()->SetActive(false);
    Invoke(&AttackTrailController::partsoff, kPartsTime);
}

void AttackTrailController::partsoff() {
    for (const Ref<GameObject>& part : parts) {
        if (GameObject* p = part.Get()) p->SetActive(false);
    }
}

void AttackTrailController::Attach(GameObject* limb) {
    TrailRenderer* t = trail.Get();
    if (!t || !limb) return;
    Transform* object = t->transform();
    object->SetParent(limb->transform(), false);
    // Puts the trail exactly on the limb's origin, whatever offset it had before.
    object->SetLocalPosition(Vector3::Zero());
    object->SetLocalRotation(Quaternion::Identity());
}

void AttackTrailController::ShowPart(std::size_t index) {
    if (index >= parts.size()) return;
    if (GameObject* p = parts[index].Get()) p->SetActive(true);
}

}  // namespace qv
