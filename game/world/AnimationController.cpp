#include "game/world/AnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

void AnimationController::Start() {
    animator = GetComponent<Animator>();
    character = GetComponent<Rigidbody>();
}

void AnimationController::go() {
    // Called before the first frame too, when the scene fires it at once.
    if (!animator) animator = GetComponent<Animator>();
    if (Animator* a = animator.Get()) a->SetTrigger("go");
}

void AnimationController::back() {
    if (!animator) animator = GetComponent<Animator>();
    if (Animator* a = animator.Get()) a->SetTrigger("back");
}

}  // namespace qv
