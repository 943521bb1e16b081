/*
 * Builds the podium hero's two-state controller on the first call and hands that same one to every
 * caller.
 */
#include "game/assets/PodiumAnimatorController.h"

namespace qv {

const std::shared_ptr<AnimatorController>& PodiumAnimatorController::Shared() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("PodiumHero");
        c->AddState("Idle", 2.0f, true);
        c->AddState("Flying@Escape_F", 1.6f, false);
        c->SetDefaultState("Idle");
        // No transition leads the other way, so the pose has to be started from outside.
        c->AddTransition("Flying@Escape_F", "Idle").ExitTime(1.0f).Duration(0.4f);
        return c;
    }();
    return controller;
}

}  // namespace qv
