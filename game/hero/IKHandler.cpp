#include "game/hero/IKHandler.h"

#include "platform/animation/Animator.h"

namespace qv {
namespace {

void Pull(Animator* animator, AvatarIKGoal goal, const GameObject* target, float weight) {
    animator->SetIKPositionWeight(goal, weight);
    animator->SetIKRotationWeight(goal, weight);
    if (!target) return;
    animator->SetIKPosition(goal, target->transform()->position());
    animator->SetIKRotation(goal, target->transform()->rotation());
}

}  // namespace

void IKHandler::Awake() {
    if (!animator) animator = GetComponent<Animator>();
}

void IKHandler::OnAnimatorIK(int /*layer*/) {
    Animator* a = animator.Get();
    if (!a) return;
    if (ikActive) {
        // A missing grip leaves that hand to the animation rather than pulling it to
        // wherever the goal was last.
        const GameObject* right = rightHand.Get();
        const GameObject* left = leftHand.Get();
        Pull(a, AvatarIKGoal::RightHand, right, right ? weight : 0.0f);
        Pull(a, AvatarIKGoal::LeftHand, left, left ? weight : 0.0f);
    } else {
        Pull(a, AvatarIKGoal::RightHand, nullptr, 0.0f);
        Pull(a, AvatarIKGoal::LeftHand, nullptr, 0.0f);
    }
}

}  // namespace qv
