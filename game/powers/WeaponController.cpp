/*
 * Turns the touch controls into the hero's powers and gunplay. `Update` reads the controls each
 * frame; a rock smash, black hole or car summon then aims a ray from the camera, places its
 * effect, hides buttons and leaves a delayed call to undo this. The laser instead lasts from press
 * to release, and gun mode is a toggle. `Awake` must collect the launchers and button counts
 * before `Start` settles the gun choice and puts the launchers away. Launcher 0 is the laser, and
 * launcher n + 1 belongs to gun n.
 */
#include "game/powers/WeaponController.h"

#include <algorithm>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/hero/FreeLookCam.h"
#include "game/hero/IKHandler.h"
#include "game/hero/weapons.h"
#include "game/powers/Abilities_on_Video.h"
#include "game/powers/PowerPeers.h"
#include "game/weapons/WeaponLauncher.h"
#include "game/weapons/carspawner.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

namespace qv {
namespace {

/// Lifted above the aimed point while the car waits hidden in the lightning.
constexpr Vector3 kCarDrop{0.0f, 3.0f, 0.0f};
/// metres below its waiting point the arriving car looks for the ground
constexpr float kCarGroundReach = 20.0f;
// Equals the default `groundDrop` of the lightning, so its bolts end at the aimed point.
constexpr Vector3 kLightningRaise{0.0f, 1.0f, 0.0f};

// Ignores null, so callers can pass a button or an effect that may not exist.
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Reads everything from the hero itself, so the weapons, launchers and car list must be in place
// before it wakes. With several heroes the last to wake is the one in `ins`.
void WeaponController::Awake() {
    ins = this;
    std::vector<WeaponLauncher*> found = gameObject()->GetComponentsInChildren<WeaponLauncher>();
    // A list set beforehand survives only when no child launcher is found; otherwise the children
    // replace it in the order they are found.
    if (!found.empty()) {
        WeaponLists.clear();
        for (WeaponLauncher* launcher : found) {
            launcher->TargetTag = TargetTag;
            WeaponLists.emplace_back(launcher);
        }
    }
    if (auto* animator = GetComponent<Animator>()) charanim = animator;
    weaponz = GetComponent<weapons>();
    if (const weapons* w = weaponz.Get()) {
        // The counts are taken once. Buttons or guns added to the hero's lists later are not
        // covered by the loops that use them.
        totalbtn = static_cast<int>(w->firebuttons.size());
        totalguns = static_cast<int>(w->guns.size());
    }
    if (const carspawner* cars = GetComponent<carspawner>(); cars && !cars->carz.empty()) {
        const int stored = Prefs::GetInt(ProgressKeys::kCarz);
        const int last = static_cast<int>(cars->carz.size()) - 1;
        // Brings a stale choice back into the list: with 5 cars a stored 9 becomes 4 and a stored
        // -1 becomes 0. The stored value itself is left alone.
        const int chosen = std::clamp(stored, 0, last);
        if (chosen != stored) {
            Log::Warning("WeaponController '" + name() + "': the chosen car " + std::to_string(stored) +
                         " is not in the car list; summoning car " + std::to_string(chosen) +
                         " (pick a car again in the garage)");
        }
        playercar = cars->carz[static_cast<std::size_t>(chosen)];
    }
    if (auto* link = GetComponent<WeaponControllerLink>()) IWeaponController::ins = link;
}

void WeaponController::Start() {
    for (const Ref<WeaponLauncher>& ref : WeaponLists) {
        if (WeaponLauncher* launcher = ref.Get()) {
            // Set in `Awake` as well; doing it again passes on a tag that was changed between
            // waking and starting.
            launcher->TargetTag = TargetTag;
            launcher->ShowCrosshair = ShowCrosshair;
        }
    }
    combatsys = Peers::Own<ICombatAttack>(this);
    const int stored = Prefs::GetInt(ProgressKeys::kGunz);
    // With 3 guns a stored 7 becomes 2. Without guns the index is 0, since clamping to an upper
    // end of -1 would not be valid.
    gunselected = totalguns > 0 ? std::clamp(stored, 0, totalguns - 1) : 0;
    if (totalguns > 0 && gunselected != stored) {
        Log::Warning("WeaponController '" + name() + "': the chosen gun " + std::to_string(stored) +
                     " is not carried; holding gun " + std::to_string(gunselected) + " instead");
    }
    // The launchers were found while shown; they stay put away until a power or a gun needs one.
    HideLaunchers();
}

void WeaponController::Update() {
    // All launchers are cleared before the current one is marked, so at most one is active, and
    // none is when `CurrentWeapon` points outside the list.
    for (const Ref<WeaponLauncher>& ref : WeaponLists) {
        if (WeaponLauncher* launcher = ref.Get()) launcher->OnActive = false;
    }
    if (WeaponLauncher* current = GetCurrentWeapon()) current->OnActive = true;

    // One control of this chain acts per frame, the first in this order. The laser's release and
    // the gun trigger are read apart from it, so they are not held back by another button.
    if (TouchControls::GetButton("WeaponShoot")) {
        LaunchWeapon();
    } else if (TouchControls::GetButton("WeaponSwitch")) {
        SwitchWeapon();
    } else if (TouchControls::GetButtonDown("Laser")) {
        lasershoot();
    }

    Animator* animator = charanim.Get();
    // The animation event must have run, the pose must still be wanted and the animator must be in
    // it. Checking `laserchk` as well stops the beam on release even while the pose is still
    // blending out.
    if (beam && animator && animator->GetBool("laserchk") && animator->GetCurrentAnimatorStateInfo(0).IsName("laser")) {
        if (WeaponLauncher* laserLauncher = Launcher(0)) laserLauncher->Shoot();
    }
    if (TouchControls::GetButtonUp("Laser")) LaserEnd();

    if (TouchControls::GetButton("gunshoot")) gunshoot();
    if (TouchControls::GetButtonUp("gunshoot")) StopGunAnimation();

    // Rock is read while held, so `Rocksmash` runs on each frame of the hold; the 2 s lockout in
    // the counters keeps that from costing a charge per frame. The other controls in this chain
    // act once per press.
    if (TouchControls::GetButton("Rock")) {
        Rocksmash();
    } else if (TouchControls::GetButtonDown("Shooton")) {
        gunshooton();
    } else if (TouchControls::GetButtonDown("Fly")) {
        if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) game->Fly_Button();
    } else if (TouchControls::GetButtonDown("combo")) {
        Combo();
    } else if (TouchControls::GetButtonDown("carspawn")) {
        carspawned();
    } else if (TouchControls::GetButtonDown("wleft")) {
        PreviousGun();
    } else if (TouchControls::GetButtonDown("wright")) {
        NextGun();
    }
}

void WeaponController::OnDisable() {
    // Drops the delayed calls that close the portal and the hole, bring in the car and reset the
    // view, so none of them runs on a disabled controller.
    CancelInvoke();
    StopAllCoroutines();
}

void WeaponController::HideLaunchers() {
    for (int i = 0; i < static_cast<int>(WeaponLists.size()); ++i) ShowLauncher(i, false);
}

// Starts the laser pose; the beam itself waits for the event in that pose. `LaserEnd` undoes each
// step on release.
void WeaponController::lasershoot() {
    // Starts at 1 because slot 0 is the laser's own button, which must stay up for its release to
    // be read.
    for (int slot = 1; slot < totalbtn; ++slot) ShowSlot(slot, false);
    // Must come before the view is locked, so that the hero is locked facing the way the player
    // looks.
    FaceView();
    ShowLauncher(0, true);
    if (Animator* animator = charanim.Get()) animator->SetBool("laserchk", true);
    // A kinematic body is not moved by forces or gravity, so the hero holds his place while the
    // beam is on, even in the air.
    if (Rigidbody* body = Body()) body->SetIsKinematic(true);
    if (FreeLookCam* view = Camera()) view->laserlock = true;
}

void WeaponController::LaserEnd() {
    // A charge per press, also for a release whose press never reached this controller.
    if (Abilities_on_Video* counters = Abilities_on_Video::_instance.Get()) counters->LaserCounter();
    if (Animator* animator = charanim.Get()) animator->SetBool("laserchk", false);
    if (Rigidbody* body = Body()) body->SetIsKinematic(false);
    if (FreeLookCam* view = Camera()) {
        view->laserlock = false;
        view->chk = true;
    }
    NormalLayout();
    ShowLauncher(0, false);
}

// Called by the animation event "laser". Until it has run once, `Update` does not fire the laser
// launcher.
void WeaponController::laser() { beam = true; }

// Runs on each frame the trigger is held. The gun's animations are switched on first and stay on
// until the release calls `StopGunAnimation`.
void WeaponController::gunshoot() {
    for (const Ref<Component>& ref : Animatorz) {
        if (Component* c = ref.Get()) c->SetEnabled(true);
    }
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

void WeaponController::StopGunAnimation() {
    for (const Ref<Component>& ref : Animatorz) {
        if (Component* c = ref.Get()) c->SetEnabled(false);
    }
}

// One button enters and leaves gun mode. In both branches the whole button row is set first and
// the exceptions after it; the other way round, the row would overwrite the exceptions.
void WeaponController::gunshooton() {
    shootmode = !shootmode;
    Animator* animator = charanim.Get();
    if (animator) animator->SetBool("shootchk", shootmode);
    // The crosshair follows gun mode by itself (HeroCrosshair).
    if (shootmode) {
        ShowAllSlots(false);
        for (int slot : kGunModeSlots) ShowSlot(slot, true);
        // Shows the gun, its launcher and its grips before the hand IK is turned on, so the hands
        // have somewhere to go.
        HoldSelectedGun();
        if (IKHandler* hands = Hands()) hands->ikActive = true;
        if (FreeLookCam* view = Camera()) view->weaponlock = true;
    } else {
        ShowAllSlots(true);
        for (int slot : kGunOnlySlots) ShowSlot(slot, false);
        HideGuns();
        HideLaunchers();
        if (IKHandler* hands = Hands()) hands->ikActive = false;
        if (FreeLookCam* view = Camera()) view->weaponlock = false;
    }
}

void WeaponController::PreviousGun() {
    // Stops at the first gun instead of wrapping round to the last.
    gunselected = std::max(gunselected - 1, 0);
    HideGuns();
    HideLaunchers();
    HoldSelectedGun();
}

void WeaponController::NextGun() {
    // Stops at the last gun: with 3 guns, 2 stays 2. The outer `max` is for a hero without guns,
    // where min(1, -1) would give -1.
    gunselected = std::max(std::min(gunselected + 1, totalguns - 1), 0);
    HideGuns();
    HideLaunchers();
    HoldSelectedGun();
}

// Brings out the gun at `gunselected` with its launcher, grips and animations. It hides nothing
// itself, so a caller changing guns must put the old one away first.
void WeaponController::HoldSelectedGun() {
    ShowLauncher(gunselected + 1, true);
    // One is added to step over the laser, so gun 2 fires through launcher 3.
    CurrentWeapon = gunselected + 1;
    GameObject* gun = Gun(gunselected);
    Show(gun, true);
    if (IKHandler* hands = Hands()) {
        const weapons* w = weaponz.Get();
        // A grip list shorter than the gun list gives null for that hand instead of reading past
        // its end.
        const auto pick = [this](const std::vector<Ref<GameObject>>& points) {
            return gunselected < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(gunselected)].Get()
                                                                 : nullptr;
        };
        hands->rightHand = w ? pick(w->rhand) : nullptr;
        hands->leftHand = w ? pick(w->lhand) : nullptr;
    }
    // Emptied before the refill, so the trigger drives the animations of the held gun and not
    // those of the one before it. Without a gun it stays empty.
    Animatorz.clear();
    if (gun) {
        for (Animator* a : gun->GetComponentsInChildren<Animator>(true)) Animatorz.emplace_back(a);
        for (Animation* a : gun->GetComponentsInChildren<Animation>(true)) Animatorz.emplace_back(a);
    }
}

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
    // The index is kept even when no launcher answers to it; nothing is fired then, as
    // `GetCurrentWeapon` returns null.
    CurrentWeapon = index;
    LaunchWeapon();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const { return Launcher(CurrentWeapon); }

// Steps through all launchers, the laser included, without touching `gunselected`.
void WeaponController::SwitchWeapon() {
    if (WeaponLists.empty()) return;
    CurrentWeapon += 1;
    // Wraps to the first: with 4 launchers, 3 becomes 4 and then 0. A negative index also ends at
    // 0.
    if (CurrentWeapon >= static_cast<int>(WeaponLists.size()) || CurrentWeapon < 0) CurrentWeapon = 0;
    for (int i = 0; i < static_cast<int>(WeaponLists.size()); ++i) {
        WeaponLauncher* launcher = Launcher(i);
        if (!launcher) continue;
        launcher->OnActive = i == CurrentWeapon;
        if (HideNoUse) HideWeapon(launcher->gameObject(), i == CurrentWeapon);
    }
}

// Shows the weapon when `show` is true, despite the name. Only the renderers are switched, so the
// object stays active and its other components keep running, unlike with `ShowLauncher`.
void WeaponController::HideWeapon(GameObject* weapon, bool show) {
    if (!weapon) return;
    for (Renderer* renderer : weapon->GetComponentsInChildren<Renderer>(true)) renderer->SetEnabled(show);
}

void WeaponController::Rocksmash() {
    // Counted before the aim is tested, so a press that finds no target counts too.
    if (Abilities_on_Video* counters = Abilities_on_Video::_instance.Get()) counters->RockCounter();
    RaycastHit hit;
    // Without a camera or a target in reach nothing has changed yet, so there is nothing to
    // restore.
    if (!Aim(targetstoattack, hit)) return;
    PlayRage();
    ShowAllSlots(false);
    ShowSlot(kRockSlot, true);
    GameObject* portal = portalrocks.Get();
    if (portal) {
        GameObject* struck = hit.gameObject();
        // On a person or a vehicle the portal opens at that object's own position and turn, not at
        // the spot on its surface that the ray met.
        if (struck && (struck->CompareTag(Tags::kHuman) || struck->CompareTag(Tags::kVehicle))) {
            portal->transform()->SetPositionAndRotation(struck->transform()->position(),
                                                        struck->transform()->rotation());
        } else {
            // A turn of 360 degrees is no turn at all, so on other surfaces the portal keeps to
            // the world's axes.
            portal->transform()->SetPositionAndRotation(hit.point, Quaternion::Euler(0.0f, 360.0f, 0.0f));
        }
    }
    if (GameObject* r = rocks.Get()) {
        // The rocks were built 1 m off in x and z to match this offset, so their ring is centred
        // on the portal. The 1 m in y lifts them to between 1.4 and 2.4 m above it.
        r->transform()->SetLocalPosition({1.0f, 1.0f, 1.0f});
        r->transform()->SetLocalRotation(Quaternion::Identity());
    }
    // Off and on again restarts the portal's effect and its strike.
    Show(portal, false);
    // The portal is in its new place by now, which matters because its strike goes off where it is
    // shown.
    Show(portal, true);
    Invoke(&WeaponController::portalclose, kPowerSeconds);
}

void WeaponController::portalclose() {
    NormalLayout();
    ShowSlot(kRockSlot, true);
    Show(portalrocks.Get(), false);
    Show(rocks.Get(), false);
}

// Called from the HUD's black-hole button. It follows the rock smash, except that it counts no
// charge.
void WeaponController::holesmash() {
    RaycastHit hit;
    if (!Aim(targetstoattack, hit)) return;
    PlayRage();
    ShowAllSlots(false);
    ShowSlot(kHoleSlot, true);
    weapons* w = weaponz.Get();
    GameObject* holeButton = w ? w->FireButton(kHoleSlot) : nullptr;
    // Only the picture is switched off; the button object stays active. `blackholeclose` switches
    // the picture back on.
    if (auto* image = holeButton ? holeButton->GetComponent<Image>() : nullptr) image->SetEnabled(false);
    GameObject* hole = blackhole.Get();
    if (hole) {
        GameObject* struck = hit.gameObject();
        if (struck && (struck->CompareTag(Tags::kHuman) || struck->CompareTag(Tags::kVehicle))) {
            hole->transform()->SetPositionAndRotation(struck->transform()->position(), struck->transform()->rotation());
        } else {
            hole->transform()->SetPosition(hit.point);
        }
    }
    // Turned off first so that a hole still open from an earlier cast is enabled afresh at the new
    // spot.
    Show(hole, false);
    Show(hole, true);
    Invoke(&WeaponController::blackholeclose, kPowerSeconds);
}

void WeaponController::blackholeclose() {
    NormalLayout();
    weapons* w = weaponz.Get();
    GameObject* holeButton = w ? w->FireButton(kHoleSlot) : nullptr;
    if (auto* image = holeButton ? holeButton->GetComponent<Image>() : nullptr) image->SetEnabled(true);
    Show(blackhole.Get(), false);
}

// Places a hidden car and the lightning now; `Lightning_False` brings the car in after
// `kPowerSeconds`.
void WeaponController::carspawned() {
    RaycastHit hit;
    if (!Aim(carspawning, hit)) return;
    PlayRage();
    const Vector3 at = hit.point;
    // The button stays hidden until the car has arrived, when `Lightning_False` shows it again.
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) Show(buttons->FireButton(kCarSlot), false);
    // A hero has one summoned car at a time. The old one is hidden at once, so it is out of sight
    // whenever its removal takes effect.
    if (GameObject* old = tempcar.Get()) {
        old->SetActive(false);
        Destroy(old);
    }
    const Quaternion facing = transform()->rotation();
    // The copy is built hidden and waits 3 m above the aimed point. Without a chosen car the
    // reference is cleared, and only the lightning is seen.
    tempcar = playercar ? Instantiate(playercar, at + kCarDrop, facing) : nullptr;
    if (Lightning_Particles) {
        GameObject* flash = Instantiate(Lightning_Particles, at + kLightningRaise, facing);
        Temp_Partilces = flash;
        Show(flash, true);
        // Hidden when the car arrives; gone a moment later so repeated summons leave nothing behind.
        if (flash) Destroy(flash, kPowerSeconds + 1.0f);
    }
    Invoke(&WeaponController::Lightning_False, kPowerSeconds);
}

void WeaponController::Lightning_False() {
    // The car may be gone by now or may never have been made; the lightning is still hidden and
    // the button still comes back.
    if (GameObject* car = tempcar.Get()) {
        // It arrives standing on the street below, not shown in the air to drop from there.
        RaycastHit ground;
        const Vector3 from = car->transform()->position();
        // The ray starts at the waiting point: for an aim at height 5 it runs from 8 down to -12.
        // If it meets no ground, the car appears where it waited.
        if (Physics::Raycast(from, Vector3::Down(), ground, kCarGroundReach, carspawning,
                             QueryTriggerInteraction::Ignore)) {
            car->transform()->SetPosition(ground.point);
        }
        // Clears any speed before the car is shown, so it arrives at rest.
        if (auto* body = car->GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
        car->SetActive(true);
    }
    Show(Temp_Partilces.Get(), false);
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) Show(buttons->FireButton(kCarSlot), true);
}

void WeaponController::Combo() {
    // The strike comes first and does not depend on the tutorial below.
    if (ICombatAttack* combat = combatsys.Get()) combat->OnAttack();
    // While the stored value is 0, a combo press ends the wrestling tutorial, stops the button's
    // pulse and brings up the punch button. The value is only read here, so this repeats on each
    // press until it is changed elsewhere.
    if (Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) == 0) {
        if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) game->Wrestling_Tutorial_False();
        if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) {
            if (GameObject* combo = buttons->FireButton(kComboSlot)) {
                if (auto* pulse = combo->GetComponent<Animator>()) pulse->SetEnabled(false);
                if (auto* pulse = combo->GetComponent<Animation>()) pulse->SetEnabled(false);
            }
            Show(buttons->FireButton(kPunchSlot), true);
        }
    }
    // Gives the strike time to play before the camera's `chk` is set, which a laser release does
    // at once.
    Invoke(&WeaponController::rotationreset, kRotationResetDelay);
}

void WeaponController::rotationreset() {
    if (FreeLookCam* view = Camera()) view->chk = true;
}

// The layout outside gun mode. All buttons are shown first, then the gun-only ones are taken away
// again.
void WeaponController::NormalLayout() {
    ShowAllSlots(true);
    for (int slot : kGunOnlySlots) ShowSlot(slot, false);
}

void WeaponController::ShowSlot(int slot, bool shown) const {
    if (const weapons* w = weaponz.Get()) Show(w->FireButton(slot), shown);
}

void WeaponController::ShowAllSlots(bool shown) const {
    for (int slot = 0; slot < totalbtn; ++slot) ShowSlot(slot, shown);
}

void WeaponController::ShowLauncher(int index, bool shown) const {
    if (WeaponLauncher* launcher = Launcher(index)) launcher->gameObject()->SetActive(shown);
}

void WeaponController::HideGuns() const {
    const weapons* w = weaponz.Get();
    if (!w) return;
    for (const Ref<GameObject>& gun : w->guns) Show(gun.Get(), false);
}

// Casts from the camera rather than the hero, so the target is what the player sees in the middle
// of the view. `hit` is to be read only when this returns true; triggers do not stop the ray.
bool WeaponController::Aim(std::uint32_t mask, RaycastHit& hit) const {
    const GameObject* view = cam.Get();
    if (!view) return false;
    const Transform* t = view->transform();
    return Physics::Raycast(t->position(), t->forward(), hit, kAimDistance, mask, QueryTriggerInteraction::Ignore);
}

void WeaponController::PlayRage() {
    // Jumps straight into the state without a transition; the way back to the ground or the air is
    // part of the animator's controller.
    if (Animator* animator = charanim.Get()) animator->Play("rage");
}

void WeaponController::FaceView() {
    // The beam leaves the hero's front: turn to where the view looks before it locks.
    const GameObject* view = cam.Get();
    if (!view) return;
    const Vector3 f = view->transform()->forward();
    // Looking almost straight up or down leaves no usable heading. The limit is on the squared
    // length, so it applies below 0.001, and the hero then keeps his turn.
    if (f.x * f.x + f.z * f.z < 1e-6f) return;
    // The height is left out so that the hero turns on the spot and stays upright.
    transform()->SetRotation(Quaternion::LookRotation({f.x, 0.0f, f.z}));
}

// Found anew on each call through the hero's weapons. It is null when the weapons, the rig or its
// camera component is missing, so each caller checks.
FreeLookCam* WeaponController::Camera() const {
    const weapons* w = weaponz.Get();
    GameObject* rig = w ? w->maincam.Get() : nullptr;
    return rig ? rig->GetComponentInChildren<FreeLookCam>(true) : nullptr;
}

Rigidbody* WeaponController::Body() const { return GetComponent<Rigidbody>(); }

IKHandler* WeaponController::Hands() const { return GetComponent<IKHandler>(); }

GameObject* WeaponController::Gun(int index) const {
    const weapons* w = weaponz.Get();
    if (!w || index < 0 || index >= static_cast<int>(w->guns.size())) return nullptr;
    return w->guns[static_cast<std::size_t>(index)].Get();
}

WeaponLauncher* WeaponController::Launcher(int index) const {
    // `CurrentWeapon` and the gun number plus one can point past the list; the range check turns
    // that into null, which callers take as no launcher.
    if (index < 0 || index >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<std::size_t>(index)].Get();
}

// Passes on the launcher that is current at the time of the call, so callers should ask again
// after a weapon change. It is null when there is no controller beside the link.
IWeaponLauncher* WeaponControllerLink::CurrentLauncher() const {
    const WeaponController* controller = GetComponent<WeaponController>();
    return controller ? controller->GetCurrentWeapon() : nullptr;
}

}  // namespace qv
