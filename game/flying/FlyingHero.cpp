/*
 * Assembles the flying hero from components and builds its two touch buttons. Equip works in
 * dependency order: camera rig, collider and rigidbody, animator, manager, then the behaviours
 * that need the manager. The manager is handed the camera, body and animator, and walking reaches
 * them through it. BuildControls uses nothing from Equip.
 */
#include "game/flying/FlyingHero.h"

#include "game/assets/FlyHeroAnimatorController.h"
#include "game/flying/BasicBehaviour.h"
#include "game/flying/FlyBehaviour.h"
#include "game/flying/FlyHeroPoseRelay.h"
#include "game/flying/MoveBehaviour.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "game/world/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr Color kFlyButtonColour{0.95f, 0.55f, 0.1f, 0.95f};
constexpr Color kJumpButtonColour{0.15f, 0.45f, 0.85f, 0.95f};

}  // namespace

void FlyingHero::Equip(GameObject* flyHero, GameObject* flyCamRig) {
    if (!flyHero) {
        Log::Error("FlyingHero: no flying hero to equip; the scene has no flight");
        return;
    }
    // The rig first: a live, active hero wakes each component as it is added, and the
    // manager looks for the rig's camera when it wakes.
    ThirdPersonOrbitCamBasic* cam = nullptr;
    if (flyCamRig) {
        cam = flyCamRig->AddComponent<ThirdPersonOrbitCamBasic>();
        cam->player = flyHero;
    } else {
        Log::Warning("FlyingHero: '" + flyHero->name() + "' has no camera rig; flight follows the hero's own facing");
    }

    flyHero->SetLayer(kLayerPlayer);
    auto* capsule = flyHero->AddComponent<CapsuleCollider>();
    capsule->SetRadius(kCapsuleRadius);
    capsule->SetHeight(kCapsuleHeight);
    // Half of the 1.8 m height, so the capsule's lower end sits at the hero's origin, at the feet.
    capsule->SetCenter({0.0f, kCapsuleCentre, 0.0f});
    auto* body = flyHero->AddComponent<Rigidbody>();
    body->SetMass(kMass);
    // Contacts cannot tip the hero over; walking turns the body itself through MoveRotation.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);

    Animator* animator = flyHero->GetComponent<Animator>();
    if (!animator) animator = flyHero->AddComponent<Animator>();
    animator->SetController(FlyHeroAnimatorController::Shared());

    auto* manager = flyHero->AddComponent<BasicBehaviour>();
    // Without a rig both camera fields stay null, and walking then falls back to other facings and
    // skips the pitch limit.
    manager->playerCamera = flyCamRig;
    manager->camScript = cam;
    manager->rBody = body;
    manager->anim = animator;
    // The manager has to be on the object before this, because a behaviour added to an active hero
    // looks it up while waking. The assignment below covers a hidden hero, which has not woken
    // yet.
    auto* move = flyHero->AddComponent<MoveBehaviour>();
    move->behaviourManager = manager;
    auto* flight = flyHero->AddComponent<FlyBehaviour>();
    flight->behaviourManager = manager;
    flight->col = capsule;
    flyHero->AddComponent<FlyHeroPoseRelay>();
}

std::vector<GameObject*> FlyingHero::BuildControls(UiParent flyCanvasButtons) {
    Button* fly =
        UiFactory::TouchButton(flyCanvasButtons, "Fly_Button",
                               UiPlace::At(UiAnchor::BottomRight, {-20.0f, 20.0f}, {150.0f, 150.0f}), "Fly", "FLY");
    fly->GetComponent<Image>()->color = kFlyButtonColour;
    Button* jump =
        UiFactory::TouchButton(flyCanvasButtons, "Jump_Button",
                               UiPlace::At(UiAnchor::BottomRight, {-190.0f, 20.0f}, {130.0f, 130.0f}), "Jump", "JUMP");
    jump->GetComponent<Image>()->color = kJumpButtonColour;
    // The order is fixed: the fly button's object first, then the jump button's.
    return {fly->gameObject(), jump->gameObject()};
}

}  // namespace qv
