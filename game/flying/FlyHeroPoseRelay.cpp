/*
 * Passes the animator's current state on layer 0 to the HumanoidPoser of the first active child
 * that has one. The last poser and state hash are remembered, so Play is called only when the
 * model or the state changes.
 */
#include "game/flying/FlyHeroPoseRelay.h"

#include <algorithm>
#include <string>

#include "game/assets/FlyHeroAnimatorController.h"
#include "game/assets/HumanoidPoser.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace qv {

void FlyHeroPoseRelay::Update() {
    const Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (!info.valid) return;
    HumanoidPoser* shown = nullptr;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        if ((shown = child->GetComponent<HumanoidPoser>())) break;
    }
    if (!shown) return;
    if (shown == m_poser.Get() && info.nameHash == m_stateHash) return;
    m_poser = shown;
    m_stateHash = info.nameHash;
    // A 2 s state at a combined speed of 2 lasts 1 s. The floor avoids dividing by zero when the
    // speed is 0.
    const float rate = std::max(info.speed * animator->speed(), 1e-3f);
    shown->stateLength = info.length / rate;
    shown->Play(FlyHeroAnimatorController::PosedStateFor(info.name));
}

}  // namespace qv
