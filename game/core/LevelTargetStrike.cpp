/*
 * Answers the "HitEvent" message with one sphere overlap ahead of the hero and deals fixed damage
 * to the targets found.
 */
#include "game/core/LevelTargetStrike.h"

#include <vector>

#include "game/core/LevelTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace qv {

LevelTargetStrike::LevelTargetStrike() { ReceiveMessage("HitEvent", &LevelTargetStrike::HitEvent); }

void LevelTargetStrike::HitEvent() {
    const Vector3 centre =
        transform()->position() + transform()->forward() * kReachAhead + Vector3(0.0f, kReachUp, 0.0f);
    // A target that breaks hides itself; collect first, strike after.
    std::vector<Ref<LevelTarget>> struck;
    for (Collider* c :
         Physics::OverlapSphere(centre, kReachRadius, Physics::kAllLayers, QueryTriggerInteraction::Ignore)) {
        if (auto* target = c->gameObject()->GetComponent<LevelTarget>()) struck.emplace_back(target);
    }
    // A target listed twice takes one blow: 100 damage breaks the default 40 health, and
    // ApplyDamage then ignores the repeat.
    for (const Ref<LevelTarget>& target : struck) {
        if (LevelTarget* t = target.Get()) t->ApplyDamage(kDamage);
    }
}

}  // namespace qv
