/*
 * Drives WeaponLauncher through Shoot and reads back shot counts, blows on probed bodies and the
 * objects a shot creates. Shoot answers false while the launcher is hidden, reloading or still
 * waiting out its fire rate; otherwise it sends rays or builds a missile, with flash, shell, sound
 * and camera shake where they are set. The reload, the target search and the crosshair move on
 * with the frames, so the cases step time between calls. MakeLauncher gives ray shots, endless
 * ammunition, no spread and no fire delay, and each case changes what it needs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/weapons/MoverBullet.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/ProjectileHit.h"
#include "game/weapons/WeaponSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/shake/CameraShaker.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace qv::test {
namespace {

using LauncherShots = WeaponTest;

// Shoot's answer tells whether a shot left. The first goes at once, without waiting out a period;
// a fifth would fall on frame 61, past the loop.
TEST_F(LauncherShots, ShootEveryFrameFiresOnlyAtTheFireRate) {
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) { l.FireRate = 0.25f; });
    std::vector<int> shotFrames;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        if (gun->Shoot()) shotFrames.push_back(frame);
    }
    EXPECT_EQ(shotFrames, (std::vector<int>{1, 16, 31, 46})) << "one shot each 15 frames of 1/60 s";
    EXPECT_EQ(gun->shotCount(), 4);
}

// The fixture's fire rate of 0 lets three shots go in one frame, so the refusal of the fourth
// comes from the reload alone.
TEST_F(LauncherShots, AmmunitionRunsOutReloadsAndInfiniteNeverRunsOut) {
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) {
        l.InfinityAmmo = false;
        l.Ammo = l.AmmoMax = 3;
        l.ReloadTime = 1.0f;
    });
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(gun->Shoot()) << i;
    EXPECT_EQ(gun->Ammo, 0);
    EXPECT_TRUE(gun->reloading()) << "the last round starts the reload";
    EXPECT_FALSE(gun->Shoot());

    Seconds(0.5);
    EXPECT_FALSE(gun->Shoot()) << "still reloading";
    EXPECT_NEAR(gun->ReloadingProcess, 0.5f, 0.05f);
    // The two waits add up to 1.01 s, a little over the 1 s reload, which leaves room for rounding
    // in the frame times.
    Seconds(0.51);
    EXPECT_FALSE(gun->reloading());
    EXPECT_EQ(gun->Ammo, 3);
    EXPECT_FLOAT_EQ(gun->ReloadingProcess, 1.0f);
    EXPECT_TRUE(gun->Shoot());
    // Three shots before the reload and one after: refused calls are not counted.
    EXPECT_EQ(gun->shotCount(), 4);

    // With endless ammunition a shot spends no round, so Ammo never reaches the 0 that starts a
    // reload.
    WeaponLauncher* endless = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) { l.Ammo = 1; });
    Frames(1);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(endless->Shoot()) << i;
    EXPECT_EQ(endless->Ammo, 1);
    EXPECT_FALSE(endless->reloading());
}

// With no fire delay and no ammunition limit, being hidden is the one reason left for a refusal,
// and showing the launcher is enough to let it fire at once.
TEST_F(LauncherShots, AHiddenLauncherDoesNotFire) {
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero());
    Frames(1);
    gun->gameObject()->SetActive(false);
    EXPECT_FALSE(gun->Shoot());
    gun->gameObject()->SetActive(true);
    EXPECT_TRUE(gun->Shoot());
}

TEST_F(LauncherShots, SpreadWithASeededRandomStaysWithinSpreadOnEachAxis) {
    Body wall = MakeBody("Wall", {0.0f, 0.0f, 20.0f});
    // The scaled box is 40 m wide with its near face at z = 19.5. A 5 degree turn moves a ray
    // about 1.7 m there, so all rays land on the wall and the hit count can be exact.
    wall.object->transform()->SetLocalScale({40.0f, 40.0f, 1.0f});
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) {
        l.Spread = 5.0f;
        l.NumBullet = 4;
        // 200 hits of 1 damage take 200 of the wall's 1000 health, so it stays alive for the whole
        // count.
        l.Damage = 1;
    });
    Frames(1);
    // A fixed seed gives the same directions on each run, so the lower bounds of 3 degrees below
    // don't pass or fail by luck.
    Random::InitState(1234);
    float widestYaw = 0.0f;
    float widestPitch = 0.0f;
    constexpr float kDeg = 57.29578f;
    for (int shot = 0; shot < 50; ++shot) {
        ASSERT_TRUE(gun->Shoot());
        // One direction is read per shot although four rays leave, so 50 of the 200 are measured.
        const Vector3 d = gun->lastDirection();
        // The launcher faces +z, so yaw is the angle of x against z. Pitch takes -y because a
        // positive turn about x points down, and asin needs a direction of unit length.
        const float yaw = std::atan2(d.x, d.z) * kDeg;
        const float pitch = std::asin(-d.y) * kDeg;
        EXPECT_LE(std::abs(yaw), 5.0f + 1e-3f);
        EXPECT_LE(std::abs(pitch), 5.0f + 1e-3f);
        widestYaw = std::max(widestYaw, std::abs(yaw));
        widestPitch = std::max(widestPitch, std::abs(pitch));
    }
    EXPECT_GT(widestYaw, 3.0f) << "the spread is used, not just allowed";
    EXPECT_GT(widestPitch, 3.0f);
    EXPECT_EQ(wall.probe->hits(), 50 * 4) << "NumBullet rays per shot";
}

using RayShots = WeaponTest;

TEST_F(RayShots, DamageTheFirstBodyHitOnceWithThePackOfTheOwnerAndNeverTheOwner) {
    Body owner = MakeBody("Shooter", Vector3::Zero());
    // A part of the owner that stands in the line of fire: shots pass it.
    Engine::Get().BeginBatch();
    GameObject* shield = GameObject::Create("Shield", owner.object->transform());
    shield->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    shield->AddComponent<BoxCollider>();
    Engine::Get().EndBatch();
    // At z = 0.6 the launcher is just outside the owner's own box, which ends at 0.5. The shield,
    // filling z from 1.5 to 2.5, is therefore the part of the owner that the ray crosses.
    WeaponLauncher* gun = MakeLauncher(owner.object, {0.0f, 0.0f, 0.6f}, [](WeaponLauncher& l) { l.Damage = 30; });
    Body first = MakeBody("First", {0.0f, 0.0f, 6.0f});
    Body second = MakeBody("Second", {0.0f, 0.0f, 10.0f});
    Frames(1);

    EXPECT_EQ(gun->Owner.Get(), owner.object) << "the body above the launcher owns it";
    ASSERT_TRUE(gun->Shoot());
    ASSERT_EQ(first.probe->hits(), 1);
    EXPECT_EQ(first.probe->packs[0].Damage, 30);
    EXPECT_EQ(first.probe->packs[0].Owner.Get(), owner.object);
    EXPECT_EQ(first.health->HP, 970);
    EXPECT_EQ(first.health->LatestHit.Get(), owner.object);
    EXPECT_EQ(second.probe->hits(), 0) << "the ray stops at the first body";
    EXPECT_EQ(owner.probe->hits(), 0);
    EXPECT_EQ(owner.health->HP, 1000);
}

TEST_F(RayShots, IgnoredTagsAreShotThroughAndRangeIsKept) {
    Body glass = MakeBody("Glass", {0.0f, 0.0f, 3.0f}, "Human");
    Body behind = MakeBody("Behind", {0.0f, 0.0f, 8.0f});
    // Far stands at x = 2, clear of Glass and Behind, which end at x = 0.5. Once the launcher has
    // moved sideways nothing else is in its line, so range alone decides: the near face is 29.5 m
    // away.
    Body far = MakeBody("Far", {2.0f, 0.0f, 30.0f});
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) {
        l.IgnoreTag = {"Human"};
        l.Distance = 20.0f;
    });
    Frames(1);
    gun->Shoot();
    EXPECT_EQ(glass.probe->hits(), 0);
    EXPECT_EQ(behind.probe->hits(), 1);

    gun->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    // No frame runs between the move and the next shot, so the physics world is brought up to date
    // by hand.
    Physics::SyncTransforms();
    gun->Shoot();
    EXPECT_EQ(far.probe->hits(), 0) << "30 m is out of a 20 m range";
}

using LauncherEffects = WeaponTest;

TEST_F(LauncherEffects, AShotShakesShowsTheMuzzleEjectsAShellPlaysASoundAndUsesOutletsInTurn) {
    Engine::Get().BeginBatch();
    GameObject::Create("Weapons")->AddComponent<WeaponSystem>();
    auto* shaker = GameObject::Create("Camera")->AddComponent<CameraShaker>();
    Engine::Get().EndBatch();

    // Makes a prefab whose object hides 0.5 s after it is shown and can then be used again; body
    // adds a light rigidbody for the shell. The name is captured as a pointer and must outlive the
    // prefab, which the literals passed below do.
    auto pooled = [](const char* name, bool body) {
        return Prefab{name, [name, body] {
                          GameObject* o = GameObject::Create(name);
                          o->AddComponent<ObjectPool>()->LifeTime = 0.5f;
                          if (body) o->AddComponent<Rigidbody>()->SetMass(0.01f);
                          return o;
                      }};
    };
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    Body wall = MakeBody("Wall", {0.0f, 0.0f, 10.0f});
    wall.object->transform()->SetLocalScale({10.0f, 10.0f, 1.0f});
    // 800 samples at 8000 a second make 0.1 s of sound, long enough to be found playing straight
    // after the shot.
    auto clip = AudioClip::FromFloat("bang", 1, 8000, std::vector<float>(800, 0.0f));
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [&](WeaponLauncher& l) {
        // The outlets are made inside the setup, so they are in place before the launcher wakes,
        // and as its children they move with it.
        left = GameObject::Create("Left", l.transform());
        left->transform()->SetLocalPosition({-1.0f, 0.0f, 0.0f});
        right = GameObject::Create("Right", l.transform());
        right->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
        l.MissileOuter = {left, right};
        l.Muzzle = pooled("Flash", false);
        l.Shell = pooled("Case", true);
        l.SoundGun = {clip};
        l.ShakeForce = 0.1f;
    });
    Frames(1);

    ASSERT_TRUE(gun->Shoot());
    EXPECT_EQ(shaker->activeShakeCount(), 1);
    EXPECT_EQ(GameObject::Find("Flash")->transform()->position(), Vector3(-1.0f, 0.0f, 0.0f)) << "first outlet";
    EXPECT_NE(GameObject::Find("Case"), nullptr);
    EXPECT_TRUE(gun->GetComponent<AudioSource>()->isPlaying());
    ASSERT_EQ(wall.probe->hits(), 1);

    // 0.6 s outlasts the flash's 0.5 s, so the second shot finds a hidden flash to reuse. The
    // third follows with no frame in between, while that flash still shows, and needs a new one.
    Seconds(0.6);
    ASSERT_TRUE(gun->Shoot());
    EXPECT_EQ(GameObject::Find("Flash")->transform()->position(), Vector3(1.0f, 0.0f, 0.0f)) << "next outlet";
    EXPECT_EQ(CountNamed("Flash"), 1) << "the hidden flash was reused";
    ASSERT_TRUE(gun->Shoot());
    EXPECT_EQ(CountNamed("Flash"), 2) << "a second flash while the first still shows";
    EXPECT_EQ(wall.probe->hits(), 3);
}

using ProjectileShots = WeaponTest;

TEST_F(ProjectileShots, AreHandedTheOwnerAndTagsAndPushedWithForceShoot) {
    Prefab bullet{"Slug", [] {
                      GameObject* o = GameObject::Create("Slug");
                      o->AddComponent<Rigidbody>()->SetUseGravity(false);
                      o->AddComponent<SphereCollider>()->SetRadius(0.05f);
                      o->AddComponent<ProjectileHit>()->Damage = 7;
                      o->AddComponent<MoverBullet>()->RigidbodyProjectile = true;
                      return o;
                  }};
    Body owner = MakeBody("Owner", Vector3::Zero());
    // At z = 0.3 the launcher is inside the owner's box, so the slug starts out overlapping its
    // owner and must leave without striking it or being used up.
    WeaponLauncher* gun = MakeLauncher(owner.object, {0.0f, 0.0f, 0.3f}, [&](WeaponLauncher& l) {
        l.RayShoot = false;
        l.Missile = bullet;
        l.ForceShoot = 1000.0f;
        // Target does not carry this tag and is hurt all the same: the tags handed over don't
        // limit what a slug strikes on contact.
        l.TargetTag = {"Dino"};
    });
    Body target = MakeBody("Target", {0.0f, 0.0f, 8.0f});
    Frames(1);

    ASSERT_TRUE(gun->Shoot());
    GameObject* slug = GameObject::Find("Slug");
    ASSERT_NE(slug, nullptr);
    auto* hit = slug->GetComponent<ProjectileHit>();
    EXPECT_EQ(hit->Owner.Get(), owner.object);
    EXPECT_EQ(hit->TargetTag, std::vector<std::string>{"Dino"});
    OnePhysicsStep();
    // Speed gained is force times time over mass: at 1 kg and 1000 N, a step of 0.02 s would give
    // 20 m/s. The step length is read from Time, so the check follows its setting.
    EXPECT_NEAR(slug->GetComponent<Rigidbody>()->velocity().z, 1000.0f * Time::fixedDeltaTime(), 0.01f)
        << "a kilogram pushed by ForceShoot newtons for one step";

    Seconds(1.0);
    EXPECT_EQ(GameObject::Find("Slug"), nullptr) << "gone on contact";
    ASSERT_EQ(target.probe->hits(), 1);
    EXPECT_EQ(target.probe->packs[0].Damage, 7);
    EXPECT_EQ(target.probe->packs[0].Owner.Get(), owner.object);
    EXPECT_EQ(owner.probe->hits(), 0);
}

using TargetLock = WeaponTest;

// Three bodies stand closer than Nearest, which is about 6.7 m away, and each breaks one rule:
// Behind at 3 m is outside the cone, Dead at 5 m has no health, Bystander at about 2.2 m has
// another tag. Farther is better centred, about 6 degrees off against 27, so distance and not
// angle must decide.
TEST_F(TargetLock, LocksTheNearestTaggedTargetInTheConeAimsThereAndUnlockDropsIt) {
    Body behind = MakeBody("Behind", {0.0f, 0.0f, -3.0f}, "Enemy");
    Body nearest = MakeBody("Nearest", {3.0f, 0.0f, 6.0f}, "Enemy");
    Body farther = MakeBody("Farther", {-1.0f, 0.0f, 9.0f}, "Enemy");
    Body dead = MakeBody("Dead", {0.0f, 0.0f, 4.0f}, "Enemy");
    dead.health->HP = 0;
    dead.collider->SetSize({0.2f, 0.2f, 0.2f});
    // At y = 3 Dead is about 37 degrees off the facing, still inside the 45 degree cone, but above
    // the level at which the shot flies.
    dead.object->transform()->SetPosition({0.0f, 3.0f, 4.0f});
    Body bystander = MakeBody("Bystander", {-1.0f, 0.0f, 2.0f}, "Human");
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) {
        l.AimTarget = true;
        l.AimDirection = 45.0f;
        l.TargetTag = {"Enemy"};
        l.OnActive = true;
    });
    Frames(2);

    EXPECT_EQ(gun->Target.Get(), nearest.object);
    EXPECT_TRUE(gun->locked());
    ASSERT_TRUE(gun->Shoot());
    EXPECT_EQ(nearest.probe->hits(), 1) << "the shot is aimed at the locked target";
    EXPECT_EQ(farther.probe->hits() + behind.probe->hits() + bystander.probe->hits(), 0);

    // Unlock drops the target at once but does not stop the search: the next frame picks again,
    // and with Nearest hidden that gives Farther.
    gun->Unlock();
    EXPECT_EQ(gun->Target.Get(), nullptr);
    EXPECT_FALSE(gun->locked());

    nearest.object->SetActive(false);
    Frames(1);
    EXPECT_EQ(gun->Target.Get(), farther.object) << "a hidden target is not locked again";
}

// Target is set as soon as the enemy is found, while locked() waits for TimeToLock, so a set
// Target does not mean the lock is complete.
TEST_F(TargetLock, TakesTimeToLockAndIsLostWhenTheTargetLeavesTheCone) {
    Body enemy = MakeBody("Enemy", {0.0f, 0.0f, 10.0f}, "Enemy");
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [](WeaponLauncher& l) {
        l.AimTarget = true;
        l.AimDirection = 20.0f;
        l.TimeToLock = 0.5f;
        l.OnActive = true;
    });
    Frames(2);
    EXPECT_EQ(gun->Target.Get(), enemy.object);
    EXPECT_FALSE(gun->locked());
    Seconds(0.55);
    EXPECT_TRUE(gun->locked());

    // The new place is still about 10 m away but some 84 degrees off the facing, so the 20 degree
    // cone and not the distance loses the target.
    enemy.object->transform()->SetPosition({10.0f, 0.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(gun->Target.Get(), nullptr);
    EXPECT_FALSE(gun->locked());
}

TEST_F(TargetLock, CrosshairShowsWhereTheLauncherInUseAims) {
    Body wall = MakeBody("Wall", {0.0f, 0.0f, 12.0f});
    wall.object->transform()->SetLocalScale({10.0f, 10.0f, 1.0f});
    GameObject* mark = GameObject::Create("Crosshair");
    WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [&](WeaponLauncher& l) {
        l.ShowCrosshair = true;
        l.CrosshairObject = mark;
    });
    Frames(1);
    // ShowCrosshair is already on here, so OnActive is what keeps the mark hidden and then brings
    // it out.
    EXPECT_FALSE(mark->activeSelf()) << "hidden while the launcher is not in use";
    gun->OnActive = true;
    Frames(1);
    EXPECT_TRUE(mark->activeSelf());
    // The wall's near face is at 12 - 0.5 = 11.5, and the mark sits where the line of aim meets
    // it, not at the wall's centre.
    EXPECT_TRUE(Vector3::Approximately(mark->transform()->position(), {0.0f, 0.0f, 11.5f}, 1e-3f));
}

}  // namespace
}  // namespace qv::test
