/*
 * Checks how button presses drive the hero's powers: which press wins when several fall in one
 * frame, what each power does to the visible slots, and how and when it ends. The fixture equips
 * the hero and its charge counters; a test then presses named buttons, lets frames or game time
 * pass, and reads the controller, animator, launchers and slots. The rock portal closes and the
 * summoned car arrives three seconds after the press, so tests of those ends wait just past that
 * time. Stored progress and the game manager pointer are set up before the step under test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/hero/IKHandler.h"
#include "game/powers/BlackHolePull.h"
#include "game/weapons/carspawner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/game/powers/PowersFixture.h"

namespace qv::test {
namespace {

using Powered = PowersTest;

// The laser takes index 0 of WeaponLists, so gun g is launcher g + 1: guns[1] is the rifle at
// launcher(2). That offset is why totalguns is 3 while the list holds 4, and other tests here
// count on it.
TEST_F(Powered, LaunchersAreTheLaserThenOneGunEachAndArePutAwayAtStart) {
    ASSERT_EQ(controller()->WeaponLists.size(), 4u);
    const char* names[] = {"Laser", "Pistol", "Rifle", "RocketLauncher"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(launcher(i)->name(), names[i]);
        EXPECT_FALSE(launcher(i)->gameObject()->activeSelf());
    }
    EXPECT_EQ(controller()->totalbtn, HeroBuilder::kSlotCount);
    EXPECT_EQ(controller()->totalguns, 3);
    EXPECT_EQ(buttons()->guns[1].Get(), launcher(2)->gameObject());
    EXPECT_EQ(WeaponController::ins.Get(), controller());
    ASSERT_NE(IWeaponController::ins.Get(), nullptr);
    EXPECT_EQ(IWeaponController::ins->CurrentLauncher(), launcher(0));
}

// The order of precedence is WeaponShoot, then WeaponSwitch, then Laser. With all three pressed
// neither the switch nor the laser acts, with the last two only the switch moves CurrentWeapon
// from 0 to 1, and Laser alone sets "laserchk".
TEST_F(Powered, WeaponShootMasksSwitchAndLaserOfTheSameFrame) {
    PressTogether({"WeaponShoot", "WeaponSwitch", "Laser"});
    EXPECT_EQ(controller()->CurrentWeapon, 0);
    EXPECT_FALSE(animator()->GetBool("laserchk"));

    PressTogether({"WeaponSwitch", "Laser"});
    EXPECT_EQ(controller()->CurrentWeapon, 1);
    EXPECT_FALSE(animator()->GetBool("laserchk"));

    TouchControls::PressButton("Laser");
    Frames(1);
    EXPECT_TRUE(animator()->GetBool("laserchk"));
    // This is the third Laser release of the test. A single release leaves the counter at 1 in the
    // laser test below, while three bring it back to 0, so the value checked next shows that the
    // two masked presses were counted as well.
    TouchControls::ReleaseButton("Laser");
    Frames(1);
    // Every release counts, also those of the masked presses.
    EXPECT_EQ(counters->Laser_counter, 0);
}

// Each case runs twice, first together with Rock and then alone. The lambdas read lasting state,
// such as a strike count above 0, so they depend on no earlier case having caused the same effect.
TEST_F(Powered, RockHeldMasksEveryLaterButtonOfTheFrame) {
    struct Case {
        const char* button;
        std::function<bool()> happened;
    };
    const std::vector<Case> cases = {
        {"Shooton", [&] { return controller()->shootmode; }},
        {"combo", [&] { return combat->attacks > 0; }},
        {"carspawn", [&] { return controller()->IsInvoking(&WeaponController::Lightning_False); }},
        {"wright", [&] { return controller()->gunselected == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PressTogether({"Rock", c.button});
        EXPECT_FALSE(c.happened());
        // The Rock press opened a portal that closes after 3 s. Waiting 3.2 s lets that end pass,
        // so the press without Rock starts from a settled state.
        GameSeconds(3.2);
        // The same press without "Rock" does act: the case checks something real.
        PressTogether({c.button});
        EXPECT_TRUE(c.happened());
        // The Shooton case leaves gun mode on. It is ended here so that the cases after it run in
        // the ground layout, and the wait below lets a car summoned by the carspawn case arrive
        // before the next case.
        if (controller()->shootmode) controller()->gunshooton();
        GameSeconds(3.2);
    }
}

// Follows one laser from press to release: the press changes pose, layout, body and view at once,
// shots begin later when the beam and the pose are both there, and the release takes everything
// back.
TEST_F(Powered, LaserFiresOnlyInTheLaserPoseWithTheBeamUp) {
    TouchControls::PressButton("Laser");
    Frames(1);
    EXPECT_TRUE(animator()->GetBool("laserchk"));
    EXPECT_EQ(ShownSlots(), std::vector<int>{0});
    EXPECT_TRUE(parts.body->isKinematic());
    EXPECT_TRUE(view()->laserlock);
    EXPECT_TRUE(launcher(0)->gameObject()->activeSelf());
    EXPECT_EQ(launcher(0)->shotCount(), 0);

    // The hero animates in the physics steps, before the controller's frame step: what
    // the frame ends with is what the controller saw.
    int firstShotFrame = -1;
    // Goes one frame at a time and checks both directions: a shot requires beam and pose, and beam
    // with pose requires a shot. The limit of 60 frames ends the loop if the laser does not fire
    // at all.
    for (int frame = 0; frame < 60 && firstShotFrame < 0; ++frame) {
        Frames(1);
        const bool ready = controller()->beam && animator()->GetCurrentAnimatorStateInfo(0).IsName("laser");
        if (launcher(0)->shotCount() > 0) {
            firstShotFrame = frame;
            EXPECT_TRUE(ready) << "fired before the beam was up in the laser pose";
        } else {
            EXPECT_FALSE(ready) << "the beam was up in the laser pose and nothing fired";
        }
    }
    // A value of -1 means no shot within 60 frames and 0 means a shot in the very first one, so a
    // single comparison rejects both.
    ASSERT_GT(firstShotFrame, 0) << "the laser fired before the pose was reached, or never";
    Frames(30);
    const int shots = launcher(0)->shotCount();
    EXPECT_GT(shots, 5);

    // The hero ends the beam facing elsewhere: the view swings back behind it.
    const float heroYaw = hero->transform()->eulerAngles().y + 90.0f;
    hero->transform()->SetRotation(Quaternion::Euler(0.0f, heroYaw, 0.0f));
    TouchControls::ReleaseButton("Laser");
    Frames(1);
    // One release has to undo the whole laser state: the pose flag, the kinematic body, the view
    // lock, the single-slot layout and the active launcher. It also counts the charge and stores
    // it, which is why the counter and the stored value are both 1.
    EXPECT_FALSE(animator()->GetBool("laserchk"));
    EXPECT_FALSE(parts.body->isKinematic());
    EXPECT_FALSE(view()->laserlock);
    EXPECT_TRUE(view()->chk);
    EXPECT_EQ(ShownSlots(), NormalSlots());
    EXPECT_FALSE(launcher(0)->gameObject()->activeSelf());
    EXPECT_EQ(counters->Laser_counter, 1);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kLaser), 1);

    // The beam stays up, but without "laserchk" and the pose nothing fires.
    launcher(0)->gameObject()->SetActive(true);
    // The launcher was switched on by hand, so an unchanged shot count after these 20 frames shows
    // that an active launcher does not fire by itself.
    Frames(20);
    EXPECT_EQ(launcher(0)->shotCount(), shots);
}

// Calling laser() directly raises the beam ahead of the animation. One frame after the press the
// animator has not reached the "laser" state, so the pose is the one condition left that can hold
// back the shot.
TEST_F(Powered, ALaserPressDoesNotFireBeforeThePoseEvenWithTheBeamUp) {
    controller()->laser();
    TouchControls::PressButton("Laser");
    Frames(1);
    EXPECT_FALSE(animator()->GetCurrentAnimatorStateInfo(0).IsName("laser"));
    EXPECT_EQ(launcher(0)->shotCount(), 0);
    TouchControls::ReleaseButton("Laser");
    Frames(1);
}

TEST_F(Powered, ALaserReleaseWithoutAStartStillSpendsAChargeAndRestoresTheLayout) {
    // The press is swallowed by "WeaponShoot", so the laser never starts.
    TouchControls::PressButton("WeaponShoot");
    TouchControls::PressButton("Laser");
    Frames(1);
    EXPECT_FALSE(animator()->GetBool("laserchk"));
    // The layout is disturbed on purpose: normal slot 3 is hidden and gun-only slot 15 is shown.
    // Since the masked press changed nothing, the final check would pass without this even if the
    // release did not rewrite the slots.
    buttons()->FireButton(3)->SetActive(false);
    buttons()->FireButton(15)->SetActive(true);
    TouchControls::ReleaseButton("Laser");
    TouchControls::ReleaseButton("WeaponShoot");
    Frames(1);
    EXPECT_EQ(counters->Laser_counter, 1);
    EXPECT_EQ(ShownSlots(), NormalSlots());
}

// The portal's close is queued again on each frame in which the held button hits, so 30 held
// frames leave a row of closes spread over about half a second, the first of them due 3 s after
// the first hit.
TEST_F(Powered, HoldingRockQueuesOneCloseForEveryFrameThatHit) {
    Prefs::SetInt(ProgressKeys::kRocks, 9);
    counters->AddRock();
    TouchControls::PressButton("Rock");
    Frames(30);
    TouchControls::ReleaseButton("Rock");
    Frames(1);
    GameObject* portal = powers.portal;
    EXPECT_TRUE(portal->activeSelf());
    EXPECT_EQ(ShownSlots(), std::vector<int>{7});
    // The rage animation may still be blending in, in which case it is the next state and not yet
    // the current one. Either counts as started.
    EXPECT_EQ(animator()->GetCurrentAnimatorStateInfo(0).IsName("rage") ||
                  animator()->GetNextAnimatorStateInfo(0).IsName("rage"),
              true);
    // It sits where the view meets the floor, in front of the hero.
    EXPECT_GT(portal->transform()->position().z, 1.0f);
    EXPECT_NEAR(portal->transform()->position().y, 0.0f, 0.05f);
    EXPECT_EQ(powers.rocks->transform()->localPosition(), Vector3(1.0f, 1.0f, 1.0f));
    // Held for half a second counts one charge (the next comes 2 s later).
    EXPECT_EQ(counters->Rock_Counter, 1);

    // 3 s after the first frame that hit, the portal closes...
    GameSeconds(3.0 - 31.0 / 60.0 + 0.02);
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_EQ(ShownSlots(), NormalSlots());
    // ...and the later closes still pending hide it again.
    portal->SetActive(true);
    // Two frames are enough, because the remaining closes fall due about one frame apart.
    Frames(2);
    EXPECT_FALSE(portal->activeSelf());
}

// With the view straight up the cast finds no target, so no portal opens, no close is queued and
// the layout stays as it was. The charge is counted all the same, because counting does not depend
// on a hit.
TEST_F(Powered, ARockSmashThatHitsNothingStillCountsButShowsNothing) {
    AimAtSky();
    const std::vector<int> before = ShownSlots();
    PressTogether({"Rock"});
    EXPECT_FALSE(powers.portal->activeSelf());
    EXPECT_FALSE(controller()->IsInvoking(&WeaponController::portalclose));
    EXPECT_EQ(ShownSlots(), before);
    EXPECT_EQ(counters->Rock_Counter, 1);
}

// A vehicle hit places the portal at the vehicle's own position and yaw, not at the point the view
// ray touched. The car's centre lies 0.75 above the floor and it is turned by 30 degrees, so a
// portal placed as on bare floor would fail both checks.
TEST_F(Powered, RockSmashOnAVehicleTakesTheVehiclesPlace) {
    GameObject* car = Block("Car", {0.0f, 0.75f, 15.0f}, {2.0f, 1.5f, 4.0f}, kLayerVehicle);
    car->SetTag("Vehicle");
    car->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    Frames(1);
    PressTogether({"Rock"});
    ASSERT_TRUE(powers.portal->activeSelf());
    EXPECT_LT((powers.portal->transform()->position() - car->transform()->position()).Magnitude(), 1e-3f);
    EXPECT_NEAR(powers.portal->transform()->eulerAngles().y, 30.0f, 0.1f);
}

TEST_F(Powered, GunChoiceIsClampedAtBothEndsAndReHoldsTheGun) {
    struct Case {
        int from;
        const char* button;
        int expected;
    };
    // At the ends the choice stays put: 0 with wleft remains 0 and 2 with wright remains 2,
    // without wrapping round. Both moves from an end towards the middle give 1, which makes
    // CurrentWeapon 2.
    for (const Case& c : {Case{0, "wleft", 0}, Case{2, "wright", 2}, Case{0, "wright", 1}, Case{2, "wleft", 1}}) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        controller()->gunselected = c.from;
        // The hand target is cleared first, so a clamped press that leaves gunselected unchanged
        // still has to put the hand back on the gun. Without this, an old grip would satisfy the
        // check.
        powers.hands->rightHand = nullptr;
        PressTogether({c.button});
        EXPECT_EQ(controller()->gunselected, c.expected);
        EXPECT_EQ(controller()->CurrentWeapon, c.expected + 1);
        for (int g = 0; g < 3; ++g) EXPECT_EQ(buttons()->guns[g]->activeSelf(), g == c.expected);
        EXPECT_EQ(powers.hands->rightHand.Get(), buttons()->rhand[c.expected].Get());
        EXPECT_EQ(powers.hands->leftHand.Get(), buttons()->lhand[c.expected].Get());
        EXPECT_FALSE(controller()->shootmode);
    }
}

// Shooton works as a toggle. The first press enters gun mode with the rifle (gunselected 1,
// CurrentWeapon 2), and the second must hide the guns and crosshair, let go of the hands and the
// view, and bring back the normal slots.
TEST_F(Powered, GunModeShowsTheGunButtonsAndPutsTheHandsOnTheGun) {
    Prefs::SetInt(ProgressKeys::kGunz, 1);
    controller()->gunselected = 1;
    PressTogether({"Shooton"});
    EXPECT_TRUE(controller()->shootmode);
    EXPECT_TRUE(animator()->GetBool("shootchk"));
    // The extra parentheses keep the macro from taking the commas in the braces as separators
    // between its arguments.
    EXPECT_EQ(ShownSlots(), (std::vector<int>{5, 6, 9, 10, 14, 15, 16}));
    // The way back stays on screen, so its key still presses it too.
    EXPECT_TRUE(TouchControls::IsButtonOffered("Shooton"));
    EXPECT_TRUE(buttons()->guns[1]->activeSelf());
    EXPECT_EQ(controller()->CurrentWeapon, 2);
    EXPECT_TRUE(powers.hands->ikActive);
    EXPECT_EQ(powers.hands->rightHand.Get(), buttons()->rhand[1].Get());
    EXPECT_TRUE(controls.crosshair->activeSelf()) << "the guns aim where the crosshair is";
    EXPECT_TRUE(view()->weaponlock);

    // The rifle fires where the view looks.
    TouchControls::PressButton("gunshoot");
    Frames(10);
    TouchControls::ReleaseButton("gunshoot");
    Frames(1);
    EXPECT_GT(launcher(2)->shotCount(), 0);
    const Vector3 look = controller()->cam->transform()->forward();
    // For unit vectors a dot product above 0.9 means an angle below about 26 degrees, which leaves
    // room for the shot to start at the gun and not at the camera.
    EXPECT_GT(Vector3::Dot(launcher(2)->lastDirection(), look), 0.9f);

    PressTogether({"Shooton"});
    EXPECT_FALSE(controller()->shootmode);
    EXPECT_EQ(ShownSlots(), NormalSlots());
    for (int g = 0; g < 3; ++g) EXPECT_FALSE(buttons()->guns[g]->activeSelf());
    EXPECT_FALSE(launcher(0)->gameObject()->activeSelf());
    EXPECT_FALSE(controls.crosshair->activeSelf()) << "nothing is aimed on the ground";
    EXPECT_FALSE(powers.hands->ikActive);
    EXPECT_FALSE(view()->weaponlock);
}

// The car exists from the press on but stays inactive, and slot 13 stays hidden, until the
// lightning ends after 3 s. A new summon destroys the earlier car at once, before its own car has
// arrived.
TEST_F(Powered, ASummonedCarArrivesAfterThreeSecondsAndASecondReplacesTheFirst) {
    PressTogether({"carspawn"});
    GameObject* first = controller()->tempcar.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(Shown(13));
    ASSERT_NE(controller()->Temp_Partilces.Get(), nullptr);
    EXPECT_TRUE(controller()->Temp_Partilces->activeSelf());
    // The lightning effect sits 1 above the landing point, so that offset is taken off here. The
    // waiting car is held 3 above the same point and must be down on the ground by the time it
    // shows.
    const Vector3 landing = controller()->Temp_Partilces->transform()->position() - Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(first->transform()->position().y, landing.y + 3.0f, 1e-3f);
    EXPECT_TRUE(first->CompareTag("Vehicle"));

    // The two press frames and 2.9 s stop just short of the 3 s mark, and the further 0.15 s
    // passes it.
    GameSeconds(2.9);
    EXPECT_FALSE(first->activeSelf());
    GameSeconds(0.15);
    EXPECT_TRUE(first->activeSelf());
    // It shows standing on the ground where the lightning struck, not in the air above it.
    EXPECT_NEAR(first->transform()->position().y, landing.y, 0.15f);
    EXPECT_TRUE(Shown(13));
    EXPECT_FALSE(controller()->Temp_Partilces->activeSelf());

    // The Ref turns false once its object is destroyed, whereas the raw pointer could no longer be
    // used to find that out.
    const Ref<GameObject> firstRef(first);
    PressTogether({"carspawn"});
    EXPECT_FALSE(firstRef);
    ASSERT_NE(controller()->tempcar.Get(), nullptr);
    EXPECT_EQ(GameObject::CountWithTag("Vehicle"), 0);  // the new one is still on its way
    GameSeconds(3.1);
    EXPECT_EQ(GameObject::CountWithTag("Vehicle"), 1);
}

// The stored car number is read while the powers are equipped, so each value needs a second hero
// built after it is stored. Values outside the list move to the nearest end: -4 gives
// SummonedCar0.
TEST_F(Powered, TheCarIsTheStoredChoiceClampedToTheList) {
    for (int stored : {3, 99, -4}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt(ProgressKeys::kCarz, stored);
        GameObject* other = HumanoidRig::Build("Other", HeroLook{}, {30.0f, 0.0f, 0.0f}, 0.0f);
        const HeroParts otherParts = HeroBuilder::Equip(other, controls, rig);
        const PowerParts otherPowers = Powers::Equip(other, otherParts, rig);
        const int last = static_cast<int>(other->GetComponent<carspawner>()->carz.size()) - 1;
        const int expected = std::clamp(stored, 0, last);
        EXPECT_EQ(otherPowers.controller->playercar.name, "SummonedCar" + std::to_string(expected));
        Engine::Get().DestroyImmediate(other);
    }
}

TEST_F(Powered, TheFirstComboOfTheIntroEndsTheTutorialPrompt) {
    GameObject* hub = GameObject::Create("GameManager");
    // The hub is switched off before the manager is added and ins is set by hand, so the manager
    // serves here as a plain holder of references.
    hub->SetActive(false);
    auto* game = hub->AddComponent<Qorvan_GameManager>();
    Qorvan_GameManager::ins = game;
    GameObject* prompt = GameObject::Create("Wrestling_Tutorial");
    game->Wrestling_Tutorial = prompt;

    // The first pass has the intro still open: the combo hides the prompt, brings back slot 5 and
    // returns time to full speed. In the second pass the strike still happens, but prompt and slot
    // stay as they were set.
    for (int introDone : {0, 1}) {
        SCOPED_TRACE(introDone);
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, introDone);
        prompt->SetActive(true);
        Time::SetTimeScale(0.01f);
        buttons()->FireButton(5)->SetActive(false);
        view()->chk = false;
        const int before = combat->attacks;
        PressTogether({"combo"});
        EXPECT_EQ(combat->attacks, before + 1);
        EXPECT_EQ(prompt->activeSelf(), introDone == 1);
        EXPECT_EQ(Shown(5), introDone == 0);
        if (introDone == 0) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        }
        // The second pass leaves the scale at 0.01, so it is put back before the waits below,
        // which are measured in game time.
        Time::SetTimeScale(1.0f);
        EXPECT_FALSE(view()->chk);
        hero->transform()->SetRotation(Quaternion::Euler(0.0f, hero->transform()->eulerAngles().y + 120.0f, 0.0f));
        GameSeconds(1.05);
        EXPECT_TRUE(view()->chk) << "a second after the strike the view is asked to re-centre";
        GameSeconds(2.0);
        EXPECT_FALSE(view()->chk) << "once behind the hero the view is the player's again";
        // DeltaAngle compares around the circle: yaws of 359 and 1 degrees are 2 apart, not 358.
        EXPECT_NEAR(Mathf::DeltaAngle(view()->transform()->eulerAngles().y, hero->transform()->eulerAngles().y), 0.0f,
                    1.0f);
    }
}

// The flying hero starts inactive and both heroes are known to the manager, so one Fly press has
// to switch the two over together.
TEST_F(Powered, FlyTakesOffAsTheFlyingHero) {
    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    auto* game = hub->AddComponent<Qorvan_GameManager>();
    Qorvan_GameManager::ins = game;
    GameObject* flyer = GameObject::Create("Fly_Hero");
    flyer->SetActive(false);
    game->Fly_Hero = flyer;
    game->Ground_Hero = hero;
    PressTogether({"Fly"});
    EXPECT_TRUE(flyer->activeSelf());
    EXPECT_FALSE(hero->activeSelf()) << "the flying hero takes the ground hero's place";
}

TEST_F(Powered, TheBlackHoleButtonCastsAHoleThatPullsBodiesIn) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({6.0f, 0.5f, 8.0f});
    crate->AddComponent<BoxCollider>()->SetSize(Vector3::One());
    crate->AddComponent<Rigidbody>()->SetMass(20.0f);
    Frames(1);

    Button* button = buttons()->FireButton(WeaponController::kHoleSlot)->GetComponent<Button>();
    button->onClick.Invoke();
    GameObject* hole = powers.hole;
    ASSERT_TRUE(hole->activeSelf());
    EXPECT_EQ(ShownSlots(), std::vector<int>{8});
    // Slot 8 stays active while the hole is open and has only its image turned off. That is why
    // the layout check above still lists it.
    EXPECT_FALSE(buttons()->FireButton(8)->GetComponent<Image>()->enabled());

    const float before = (crate->transform()->position() - hole->transform()->position()).Magnitude();
    GameSeconds(1.0);
    const float after = (crate->transform()->position() - hole->transform()->position()).Magnitude();
    EXPECT_LT(after, before - 1.0f);
    EXPECT_GT(hole->GetComponent<BlackHolePull>()->pulledCount(), 0);

    // Together with the second already waited this makes 3.1 s since the cast. By then the hole
    // must be gone and both the layout and the image of slot 8 restored.
    GameSeconds(2.1);
    EXPECT_FALSE(hole->activeSelf());
    EXPECT_EQ(ShownSlots(), NormalSlots());
    EXPECT_TRUE(buttons()->FireButton(8)->GetComponent<Image>()->enabled());
}

// The two presses are made one after the other because a held Rock would mask carspawn. Both
// delayed ends are due after 3 s, so a portal still open and a car still inactive after 3.5 s show
// that disabling the controller cancelled them.
TEST_F(Powered, DisablingDropsThePendingEndsOfThePowers) {
    PressTogether({"Rock"});
    PressTogether({"carspawn"});
    ASSERT_TRUE(powers.portal->activeSelf());
    GameObject* car = controller()->tempcar.Get();
    controller()->SetEnabled(false);
    GameSeconds(3.5);
    EXPECT_TRUE(powers.portal->activeSelf());
    EXPECT_FALSE(car->activeSelf());
}

}  // namespace
}  // namespace qv::test
