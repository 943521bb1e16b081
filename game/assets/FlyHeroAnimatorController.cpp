/*
 * Builds the flying hero's state machine from any-state transitions whose conditions divide up the
 * cases: first by "Fly", then by "Grounded", then by bands of "Speed". The states have no exits of
 * their own, so gameplay steers by setting parameters. Shared() builds one controller at its first
 * call, while Build() makes a new one each time.
 */
#include "game/assets/FlyHeroAnimatorController.h"

namespace qv {
namespace {

constexpr float kFade = 0.2f;

}  // namespace

std::shared_ptr<AnimatorController> FlyHeroAnimatorController::Build() {
    auto controller = std::make_shared<AnimatorController>("FlyHero");
    controller->AddFloat("H");
    controller->AddFloat("V");
    // Starts true, so the "Jump" condition does not hold before gameplay has set anything.
    controller->AddBool("Grounded", true);
    controller->AddBool("Fly");
    controller->AddFloat("Speed");

    controller->AddState("Idle", 2.0f, true);
    controller->AddState("Walk", 1.0f, true, 0.6f);
    controller->AddState("Run", 0.7f, true);
    controller->AddState("Jump", 0.8f, false);
    controller->AddState("Hover", 2.0f, true);
    controller->AddState("Fly", 1.2f, true);
    controller->SetDefaultState("Idle");

    // Flight first: a flying hero is never "grounded" in the animation's sense.
    controller->AddAnyStateTransition("Fly").If("Fly").Greater("Speed", kFlyFrom).Duration(0.3f);
    controller->AddAnyStateTransition("Hover").If("Fly").Less("Speed", kFlyFrom).Duration(0.3f);
    controller->AddAnyStateTransition("Jump").IfNot("Fly").IfNot("Grounded").Duration(0.1f);
    controller->AddAnyStateTransition("Idle").IfNot("Fly").If("Grounded").Less("Speed", kWalkFrom).Duration(kFade);
    // The middle band: a "Speed" of 0.4 lies between 0.1 and 0.6 and walks, 0.8 runs.
    controller->AddAnyStateTransition("Walk")
        .IfNot("Fly")
        .If("Grounded")
        .Greater("Speed", kWalkFrom)
        .Less("Speed", kRunFrom)
        .Duration(kFade);
    controller->AddAnyStateTransition("Run").IfNot("Fly").If("Grounded").Greater("Speed", kRunFrom).Duration(kFade);
    return controller;
}

const std::shared_ptr<AnimatorController>& FlyHeroAnimatorController::Shared() {
    static const std::shared_ptr<AnimatorController> controller = Build();
    return controller;
}

// An unmapped name comes back as the caller's own view, so its text must outlive the result.
std::string_view FlyHeroAnimatorController::PosedStateFor(std::string_view state) {
    if (state == "Walk") return "Run";
    if (state == "Hover") return "Idle";
    return state;
}

}  // namespace qv
