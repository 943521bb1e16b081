/*
 * Assembles the ground hero's state machine: parameters first, then states with their root motion
 * and events, then the transitions that join them. Triggers enter the swing, the roll and the
 * combat one-shots from any state, while bools such as "OnGround" and "Crawl" move the hero
 * between the lasting states. The speed of "Grounded" and "Crouching" is computed on demand from
 * the owner's "Forward", so it follows that parameter without a change of state.
 */
#include "game/assets/HeroAnimatorController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/Animator.h"

namespace qv {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

// Two straight lines that meet at 0.5, after clamping to 0..1: 0.25 gives 1 m/s, 0.75 gives 2 + 4
// * 0.25 / 0.5 = 4 m/s, and a negative input gives 0.
float HeroAnimatorController::LocomotionSpeed(float forward) {
    const float f = std::clamp(forward, 0.0f, 1.0f);
    if (f <= 0.5f) return kWalkSpeed * f / 0.5f;
    return kWalkSpeed + (kRunSpeed - kWalkSpeed) * (f - 0.5f) / 0.5f;
}

std::shared_ptr<AnimatorController> HeroAnimatorController::Create(const Ref<Animator>& owner) {
    auto c = std::make_shared<AnimatorController>("HeroController");
    c->AddFloat("Forward");
    c->AddFloat("Turn");
    c->AddBool("Crouch");
    c->AddBool("OnGround", true);
    c->AddFloat("Jump");
    c->AddFloat("Yaw");
    c->AddBool("swing");
    c->AddFloat("JumpLeg");
    c->AddBool("Crawl");
    c->AddTrigger("swingTrigger");
    c->AddTrigger("Roll");
    c->AddBool("shootchk");
    c->AddBool("DriveCar");
    c->AddBool("DriveBike");
    for (const char* strike : {"AirKick", "AirKick2", "AirPunch", "AirKick3"}) c->AddTrigger(strike);
    c->AddTrigger("Dodge");
    c->AddTrigger("Hit");

    const int forwardId = Animator::StringToHash("Forward");
    // Looks the owner up at each call rather than once; a null owner gives a speed of 0.
    auto forwardOf = [owner, forwardId] {
        const Animator* a = owner.Get();
        return a ? a->GetFloat(forwardId) : 0.0f;
    };

    c->AddState("Grounded", 0.8f, true).SetRootMotionFunction([forwardOf](float) {
        return RootMotionSample{{0.0f, 0.0f, LocomotionSpeed(forwardOf())}, 0.0f};
    });
    // The cap at 0.5 keeps a full push at walking pace, and half of that is 1 m/s at most.
    c->AddState("Crouching", 1.0f, true).SetRootMotionFunction([forwardOf](float) {
        return RootMotionSample{{0.0f, 0.0f, 0.5f * LocomotionSpeed(std::min(forwardOf(), 0.5f))}, 0.0f};
    });
    c->AddState("Airborne", 1.0f, true);
    // Down into the dip under the anchor, then up again: the vertical speed averages out
    // to nothing over the swing.
    c->AddState("Swing", kSwingLength, false).SetRootMotionFunction([](float t) {
        // Vertical speed runs from -5 m/s at t = 0 through 0 at the middle to +5 m/s at t = 1.
        return RootMotionSample{{0.0f, -kSwingSink * std::cos(kPi * t), kSwingSpeed}, 0.0f};
    });
    c->AddState("stand_to_roll", kRollLength, false).SetRootMotion({0.0f, 0.0f, kRollSpeed});
    c->AddState("DockFly", 1.5f, false);
    c->AddState("Crawling", 0.9f, true);
    c->AddState("kicking", 0.8f, false);
    // No transition below starts from this state or from "dead", so reaching its end does not
    // bring the hero back to "Grounded".
    c->AddState("KB_MidKO_Back", 1.2f, false);
    c->AddState("dead", 1.2f, false);
    // The combo's strikes stand the hero still (the dash moves him); each lands its
    // blow at the impact frame.
    // Each also starts the strike trail on the limb that strikes, as the limb swings.
    const std::pair<const char*, const char*> strikes[] = {
        {"AirKick", kTrailFoot}, {"AirKick2", kTrailFoot}, {"AirPunch", kTrailHand}, {"AirKick3", kTrailLeftFoot}};
    for (const auto& [strike, trail] : strikes) {
        // In a strike of 0.8 s the trail starts at 0.28 s and the blow lands at 0.56 s.
        c->AddState(strike, kStrikeLength, false).AddEvent(kStrikeTrail, trail).AddEvent(kStrikeImpact, "HitEvent");
    }
    c->AddState("Dodge", kDodgeLength, false);
    c->AddState("Hit", kHitLength, false);
    c->SetDefaultState("Grounded");

    // Instant, so the rope drawn at the swing's start is already in the state that keeps it.
    c->AddAnyStateTransition("Swing").If("swingTrigger").Duration(0.0f);
    c->AddAnyStateTransition("stand_to_roll").If("Roll").If("OnGround").Duration(0.05f);

    for (const char* strike : {"AirKick", "AirKick2", "AirPunch", "AirKick3"}) {
        // The same strike twice in a row (the final blow is a random one) restarts it.
        c->AddAnyStateTransition(strike).If(strike).Duration(0.05f).canTransitionToSelf = true;
    }
    c->AddAnyStateTransition("Dodge").If("Dodge").Duration(0.05f);
    c->AddAnyStateTransition("Hit").If("Hit").Duration(0.05f).canTransitionToSelf = true;
    // Each one-shot leaves when its time has run out, and the paired "OnGround" tests make one of
    // the two exits apply, so it does not get stuck at its end.
    for (const char* oneShot : {"AirKick", "AirKick2", "AirPunch", "AirKick3", "Dodge", "Hit"}) {
        c->AddTransition(oneShot, "Grounded").ExitTime(1.0f).If("OnGround").Duration(0.1f);
        c->AddTransition(oneShot, "Airborne").ExitTime(1.0f).IfNot("OnGround").Duration(0.1f);
    }

    c->AddTransition("Grounded", "Airborne").IfNot("OnGround").Duration(0.1f);
    c->AddTransition("Grounded", "Crouching").If("Crouch").Duration(0.15f);
    c->AddTransition("Grounded", "Crawling").If("Crawl").Duration(0.1f);
    c->AddTransition("Crouching", "Grounded").IfNot("Crouch").Duration(0.15f);
    c->AddTransition("Crouching", "Airborne").IfNot("OnGround").Duration(0.1f);
    c->AddTransition("Airborne", "Crawling").If("Crawl").Duration(0.1f);
    c->AddTransition("Airborne", "Grounded").If("OnGround").Duration(0.1f);
    c->AddTransition("Swing", "Grounded").ExitTime(1.0f).If("OnGround").Duration(0.15f);
    c->AddTransition("Swing", "Airborne").ExitTime(1.0f).IfNot("OnGround").Duration(0.15f);
    // Needs no ground test: a roll that ends in the air passes through "Grounded", whose own exit
    // leads on to "Airborne".
    c->AddTransition("stand_to_roll", "Grounded").ExitTime(1.0f).Duration(0.1f);
    // Has no exit time, so "Crawl" cuts the flight short; the two exits below require "Crawl" to
    // be off, which keeps the choice clear.
    c->AddTransition("DockFly", "Crawling").If("Crawl").Duration(0.1f);
    c->AddTransition("DockFly", "Grounded").ExitTime(1.0f).If("OnGround").IfNot("Crawl").Duration(0.1f);
    c->AddTransition("DockFly", "Airborne").ExitTime(1.0f).IfNot("OnGround").IfNot("Crawl").Duration(0.1f);
    c->AddTransition("Crawling", "Grounded").IfNot("Crawl").If("OnGround").Duration(0.1f);
    c->AddTransition("Crawling", "Airborne").IfNot("Crawl").IfNot("OnGround").Duration(0.1f);
    c->AddTransition("kicking", "Grounded").ExitTime(1.0f).If("OnGround").Duration(0.1f);
    c->AddTransition("kicking", "Airborne").ExitTime(1.0f).IfNot("OnGround").Duration(0.1f);
    return c;
}

}  // namespace qv
