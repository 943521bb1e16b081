#include "game/assets/FighterAnimatorController.h"

namespace qv {

std::shared_ptr<AnimatorController> FighterAnimatorController::Shared() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("FighterController");
        c->AddFloat("InputMagnitude");
        c->AddBool("Strafe");
        c->AddFloat("StrafeDirection");
        c->AddTrigger("AirPunch");
        c->AddTrigger("Hit");
        c->AddTrigger("Death");

        c->AddState("Locomotion", 1.0f, true);
        c->AddState("AirPunch", kPunchLength, false).AddEvent(kPunchImpact, "HitEvent");
        c->AddState("Hit", kHitLength, false);
        c->AddState("Death", kDeathLength, false);
        c->SetDefaultState("Locomotion");

        // Death from anywhere; nothing leaves it (a fighter enabled again is put back
        // on its feet by its own script).
        c->AddAnyStateTransition("Death").If("Death").Duration(0.05f);
        // The punch and the flinch from every living state, again from themselves, so a
        // punch always plays and its impact frame always ends the turn.
        for (const char* from : {"Locomotion", "AirPunch", "Hit"}) {
            c->AddTransition(from, "Hit").If("Hit").Duration(0.05f);
            c->AddTransition(from, "AirPunch").If("AirPunch").Duration(0.05f);
        }
        c->AddTransition("AirPunch", "Locomotion").ExitTime(1.0f).Duration(0.1f);
        c->AddTransition("Hit", "Locomotion").ExitTime(1.0f).Duration(0.1f);
        return c;
    }();
    return controller;
}

}  // namespace qv
