/*
 * Fits a finished hero with its powers and connects them to the HUD. `Equip` hangs the laser and
 * the guns from one holder, creates the effects and hands all of it to the power controller;
 * `BuildHud` then makes the charge counters, the video buttons and the black-hole press. Both work
 * inside an engine batch, so components wake only when their references are filled in. The laser
 * must be created before the guns, because the controller takes launcher 0 as the laser and
 * launcher n + 1 as gun n.
 */
#include "game/powers/Powers.h"

#include <string>
#include <string_view>

#include "game/assets/PropBuilder.h"
#include "game/combat/CombatButtons.h"
#include "game/core/PeerSeams.h"
#include "game/hero/IKHandler.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/hero/kickhit.h"
#include "game/hero/weapons.h"
#include "game/powers/Abilities_on_Video.h"
#include "game/powers/AimAtView.h"
#include "game/powers/PowerEffects.h"
#include "game/powers/PowerPeers.h"
#include "game/powers/WeaponController.h"
#include "game/weapons/WeaponLauncher.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/weapons/carspawner.h"
#include "game/world/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

/// Where the weapons hang: in front of the hero's right shoulder, where the view sees past the hero.
constexpr Vector3 kHolderAt{0.32f, 1.35f, 0.5f};

/// A gun's grips, where the hands go, in the gun's own space.
struct GunGrips {
    Prefab gun;
    Vector3 right;
    Vector3 left;
};

// The grip is an empty child of the gun, so it follows when the gun turns to the aim.
GameObject* Grip(GameObject* gun, const char* name, Vector3 at) {
    GameObject* point = GameObject::Create(name, gun->transform());
    point->transform()->SetLocalPosition(at);
    return point;
}

/// The laser pose and the rage of the raycast powers on the hero's controller: the
/// beam comes up a moment into the laser pose.
void AddPowerStates(Animator* animator, WeaponController* controller) {
    const auto& c = animator->controller();
    // The laser state doubles as the mark that this controller has been extended, so the states
    // are not added twice.
    if (!c || c->FindState("laser")) return;
    c->AddBool("laserchk");
    // The event 0.1 into the pose is what lets the beam start; it is bound to the power controller
    // below.
    c->AddState("laser", 1.0f, true).AddEvent(0.1f, "laser");
    c->AddState("rage", 1.0f, false);
    for (const char* from : {"Grounded", "Crouching", "Airborne", "rage"}) {
        // A state the controller lacks is skipped. "rage" is in the list so that a laser press can
        // cut a rage short.
        if (c->FindState(from)) c->AddTransition(from, "laser").If("laserchk").Duration(0.1f);
    }
    // Both ways out need `laserchk` off, and `OnGround` picks between them, so a release has just
    // one way to go.
    c->AddTransition("laser", "Grounded").IfNot("laserchk").If("OnGround").Duration(0.15f);
    c->AddTransition("laser", "Airborne").IfNot("laserchk").IfNot("OnGround").Duration(0.15f);
    // A rage plays to its end before it leaves for the ground or the air, unless the laser takes
    // over first.
    c->AddTransition("rage", "Grounded").ExitTime(1.0f).If("OnGround").Duration(0.15f);
    c->AddTransition("rage", "Airborne").ExitTime(1.0f).IfNot("OnGround").Duration(0.15f);
    // The event holds a `Ref` rather than the bare pointer and checks it on each call, so it does
    // nothing once the controller is gone.
    const Ref<WeaponController> link(controller);
    animator->BindEvent("laser", [link] {
        if (WeaponController* w = link.Get()) w->laser();
    });
}

// The video service is looked up at the press, not when the button is built, so it may appear
// later than the HUD. Without one the press is only logged and no charge is given.
void AskForVideo(std::string_view reward) {
    if (IRewardedVideo* videos = Peers::Published<IRewardedVideo::ins, Abilities_on_Video>()) {
        videos->ShowRewardedVideo(reward);
        return;
    }
    Log::Info("Abilities_on_Video: no rewarded videos in this scene, so the \"" + std::string(reward) +
              "\" video was skipped");
}

// Returns null when the slot lies past the end of the button list or holds no button; that power
// then has no video button.
GameObject* VideoButton(const HeroControls& controls, int slot, const char* name, std::string_view reward) {
    if (slot >= static_cast<int>(controls.firebuttons.size())) return nullptr;
    GameObject* power = controls.firebuttons[static_cast<std::size_t>(slot)].Get();
    if (!power) return nullptr;
    // A child of the power's button, drawn over it: while it shows, a press asks for a
    // video instead of using the power, and it hides with its power's button.
    const std::string rewardName(reward);
    // The click handler outlives this call, so it keeps its own string instead of the view it was
    // given.
    Button* button =
        UiFactory::Button(power, name, UiPlace::Fill(), "VIDEO +2", [rewardName] { AskForVideo(rewardName); });
    button->GetComponent<Image>()->color = Color(0.75f, 0.2f, 0.15f, 0.95f);
    button->gameObject()->SetActive(false);
    return button->gameObject();
}

}  // namespace

// Expects a hero that `HeroBuilder::Equip` has already built. A null hero gives back parts that
// are all null.
PowerParts Powers::Equip(GameObject* hero, const HeroParts& parts, GameObject* followRig) {
    PowerParts out;
    if (!hero) return out;
    // "combo" now reaches the strike through the power controller.
    if (auto* buttons = hero->GetComponent<CombatButtons>()) buttons->comboStandIn = false;
    Engine& engine = Engine::Get();
    // Everything wakes together at the end, so the controller finds its launchers.
    engine.BeginBatch();

    // Stays null without a rig or without a "Pivot/Camera" in it. The weapons then keep their own
    // turn, and the rock smash, black hole and car summon find no target and do nothing.
    GameObject* aim = nullptr;
    if (followRig) {
        if (Transform* camera = followRig->transform()->Find("Pivot/Camera")) aim = camera->gameObject();
    }
    // The camera looks past the hero, so a ray that could hit the player's layer might stop at the
    // hero's own back.
    const std::uint32_t notHero = ~LayerMask::Of({kLayerPlayer}).value;

    GameObject* holder = GameObject::Create("Weapon_Positon", hero->transform());
    holder->transform()->SetLocalPosition(kHolderAt);
    out.holder = holder;
    GameObject* laser = engine.Instantiate(WeaponTemplates::Laser(), holder->transform());
    PropBuilder::Part(laser->transform(), "Core", PrimitiveType::Sphere, Vector3::Zero(), {0.16f, 0.16f, 0.16f},
                      PropBuilder::Glow(Color(1.0f, 0.3f, 0.2f)));
    auto* laserAim = laser->AddComponent<AimAtView>();
    laserAim->view = aim;
    laserAim->layers = notHero;

    weapons* buttons = parts.buttons;
    // The order here fixes the gun numbers: pistol 0, rifle 1, rocket launcher 2. The stored gun
    // choice counts the same way.
    const GunGrips grips[] = {
        {WeaponTemplates::Pistol(), {0.0f, -0.04f, -0.02f}, {-0.02f, -0.06f, 0.0f}},
        {WeaponTemplates::Rifle(), {0.0f, -0.04f, -0.1f}, {0.0f, -0.04f, 0.28f}},
        {WeaponTemplates::RocketLauncher(), {0.0f, -0.12f, 0.1f}, {0.0f, -0.07f, 0.45f}},
    };
    for (const GunGrips& grip : grips) {
        GameObject* gun = engine.Instantiate(grip.gun, holder->transform());
        auto* gunAim = gun->AddComponent<AimAtView>();
        gunAim->view = aim;
        gunAim->layers = notHero;
        GameObject* right = Grip(gun, "RightGrip", grip.right);
        GameObject* left = Grip(gun, "LeftGrip", grip.left);
        // The three lists grow together, because the controller reads a gun and both its grips
        // with one index.
        if (buttons) {
            buttons->guns.emplace_back(gun);
            buttons->rhand.emplace_back(right);
            buttons->lhand.emplace_back(left);
        }
    }
    if (buttons) buttons->Weapon_Positon = holder;

    // The controller picks the player's car from this list as it wakes, so the list must be filled
    // before the batch ends.
    hero->AddComponent<carspawner>()->carz = PowerEffects::SummonedCars();

    out.hands = hero->AddComponent<IKHandler>();
    out.hands->animator = parts.animator;

    if (ThirdPersonCharacter* character = parts.character) {
        if (GameObject* kickZone = character->superkick.Get()) out.kick = kickZone->AddComponent<kickhit>();
    }

    // Neither the portal nor the black hole is a child of the hero, so they stay where they were
    // cast while the hero walks on.
    out.portal = PowerEffects::PortalRocks(hero->name() + "_PortalRocks", hero);
    if (Transform* rocks = out.portal->transform()->Find("Rocks")) out.rocks = rocks->gameObject();
    out.hole = PowerEffects::BlackHole(hero->name() + "_BlackHole", hero);

    // The controller publishes this link when it wakes, and other code reaches the current
    // launcher through it.
    hero->AddComponent<WeaponControllerLink>();
    auto* controller = hero->AddComponent<WeaponController>();
    controller->portalrocks = out.portal;
    controller->rocks = out.rocks;
    controller->blackhole = out.hole;
    controller->cam = aim;
    controller->targetstoattack = LayerMask::Of({kLayerDefault, kLayerCrawlerGround, kLayerRoad, kLayerEnemy,
                                                 kLayerVehicle, kLayerPedestrian, kLayerProps})
                                      .value;
    // Narrower than the targets above: a car can be summoned only onto these ground layers, not
    // onto an enemy, a pedestrian or another car. The arriving car looks for its ground with the
    // same mask.
    controller->carspawning = LayerMask::Of({kLayerDefault, kLayerCrawlerGround, kLayerRoad}).value;
    controller->Lightning_Particles = PowerEffects::Lightning();
    out.controller = controller;
    if (parts.animator) AddPowerStates(parts.animator, controller);

    engine.EndBatch();
    return out;
}

Abilities_on_Video* Powers::BuildHud(GameObject* canvas, const HeroControls& controls) {
    Engine& engine = Engine::Get();
    engine.BeginBatch();
    // Without a canvas the counters still exist, at the root of the scene.
    GameObject* holder = GameObject::Create("Abilities_on_Video", canvas ? canvas->transform() : nullptr);
    auto* counters = holder->AddComponent<Abilities_on_Video>();
    counters->Counter_Txt = controls.laserCount;
    counters->Kick_Counter_Text = controls.kickCount;
    counters->Rock_Counter_Text = controls.rockCount;
    counters->Roll_Counter_Text = controls.rollCount;
    counters->VideoLaser = VideoButton(controls, kVideoSlots[0], "VideoLaser", "AddLaser");
    counters->VideoKick = VideoButton(controls, kVideoSlots[1], "VideoKick", "SuperKick");
    counters->VideoROck = VideoButton(controls, kVideoSlots[2], "VideoROck", "AddRock");
    counters->VideoRoll = VideoButton(controls, kVideoSlots[3], "VideoRoll", "AddRoll");

    if (controls.firebuttons.size() > static_cast<std::size_t>(WeaponController::kHoleSlot)) {
        GameObject* hole = controls.firebuttons[static_cast<std::size_t>(WeaponController::kHoleSlot)].Get();
        if (Button* button = hole ? hole->GetComponent<Button>() : nullptr) {
            // The controller is looked up at each press, so the button serves the one that woke
            // last and ignores it while it is disabled. `Update` reads no control for the black
            // hole, so this is how the press gets there.
            button->onClick += [] {
                WeaponController* powers = WeaponController::ins.Get();
                if (powers && powers->isActiveAndEnabled()) powers->holesmash();
            };
        }
    }
    engine.EndBatch();
    return counters;
}

}  // namespace qv
