/*
 * Builds one controller with two looping states on the first call and returns that same object
 * afterwards, so a change made through it reaches every user.
 */
#include "game/assets/SwimmerAnimatorController.h"

namespace qv {

const std::shared_ptr<AnimatorController>& SwimmerAnimatorController::Shared() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("Swimmer");
        c->AddState("Swim_Idle", 2.0f, true);
        c->AddState("Swim_Forward", 1.2f, true);
        c->SetDefaultState("Swim_Idle");
        return c;
    }();
    return controller;
}

}  // namespace qv
