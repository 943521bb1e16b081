/*
 * Fires shots and sets off blasts in small physics scenes and counts what they hit. The
 * BurstingProjectile cases fly a Projectile into a wall and follow its explosion and its detached
 * children. The ShotStrike cases go through a WeaponLauncher, whose shot is a ray or a built
 * prefab, and read the blow from DamageManager health or a DamageProbe; an Explosion set as the
 * hit's effect adds a second blow. The Blast cases place an explosion or a homing missile
 * directly. Bodies from MakeBody start with 1000 health, enough to outlive the blows dealt here.
 */
#include <gtest/gtest.h>

#include "game/weapons/Explosion.h"
#include "game/weapons/MoverBullet.h"
#include "game/weapons/MoverMissile.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileHit.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace qv::test {
namespace {

// The count in booms is raised inside the prefab's build function, which captures the fixture, so
// it also holds explosions that are gone by the time of the check.
class BurstingProjectile : public WeaponTest {
protected:
    /// A projectile at the origin flying at 10 m/s along x towards a wall at x = 3,
    /// with `children` children named Child0, Child1...
    Projectile* Launch(int children) {
        Engine::Get().BeginBatch();
        GameObject* wall = GameObject::Create("Wall");
        // The wall's near face is at 3 - 0.5 = 2.5 and the shot's radius is 0.2, so contact comes
        // with the shot's centre near x = 2.3, after about 0.23 s of flight.
        wall->transform()->SetPosition({3.0f, 0.0f, 0.0f});
        wall->AddComponent<BoxCollider>()->SetSize({1.0f, 5.0f, 5.0f});

        GameObject* shot = GameObject::Create("Shot");
        shot->AddComponent<Rigidbody>()->SetUseGravity(false);
        shot->AddComponent<SphereCollider>()->SetRadius(0.2f);
        auto* projectile = shot->AddComponent<Projectile>();
        projectile->Velocity = {10.0f, 0.0f};
        projectile->ExplosionPrefab = Prefab{"Boom", [this] {
                                                 ++booms;
                                                 GameObject* o = GameObject::Create("Boom");
                                                 o->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
                                                 return o;
                                             }};
        // The children trail the shot at -0.5, -1.0 and so on and have no colliders, so they don't
        // bring the contact forward.
        for (int i = 0; i < children; ++i) {
            GameObject::Create("Child" + std::to_string(i), shot->transform())
                ->transform()
                ->SetLocalPosition({-0.5f * static_cast<float>(i + 1), 0.0f, 0.0f});
        }
        Engine::Get().EndBatch();
        return projectile;
    }

    int booms = 0;
};

TEST_F(BurstingProjectile, ExplodesOnceOnFirstContactDetachesItsChildrenAndDropsTheFirstLater) {
    Projectile* projectile = Launch(2);
    // The burst destroys the projectile, so the raw pointer must not be used after it. The Ref
    // turns false then and ends the loop below; the 2 s limit ends it if no contact comes.
    const Ref<Projectile> alive(projectile);
    OnePhysicsStep();
    EXPECT_TRUE(Vector3::Approximately(projectile->rb->velocity(), {10.0f, 0.0f, 0.0f}, 1e-3f))
        << "the start velocity is in world x and y";

    while (alive && Time::time() < 2.0) Frames(1);
    ASSERT_FALSE(alive) << "destroyed at once on contact";
    EXPECT_EQ(booms, 1);
    GameObject* boom = GameObject::Find("Boom");
    ASSERT_NE(boom, nullptr);
    // The 0.35 m allowed is 0.035 s of flight at 10 m/s.
    EXPECT_NEAR(boom->transform()->position().x, 2.3f, 0.35f) << "where the projectile met the wall";
    EXPECT_TRUE(Quaternion::Approximately(boom->transform()->rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f), 1e-4f))
        << "turned as its template is";

    GameObject* first = GameObject::Find("Child0");
    GameObject* second = GameObject::Find("Child1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A child still below the shot would have been destroyed with it.
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);

    // 1.9 s and then 0.2 s more bracket a delay of 2 s for the first child. The loop above ends on
    // the burst frame, so the spans count from the burst; the last 2 s bring the explosion's age
    // to 4.1 s.
    Seconds(1.9);
    EXPECT_NE(GameObject::Find("Child0"), nullptr);
    Seconds(0.2);
    EXPECT_EQ(GameObject::Find("Child0"), nullptr) << "the first child goes DestroyChildren seconds later";
    EXPECT_NE(GameObject::Find("Child1"), nullptr) << "only the first child is destroyed";
    Seconds(2.0);
    EXPECT_EQ(GameObject::Find("Boom"), nullptr) << "the explosion goes DestroyExplosion seconds after the burst";
    EXPECT_EQ(booms, 1);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(BurstingProjectile, WithoutChildrenStillExplodesOnceAndIsDestroyed) {
    Projectile* projectile = Launch(0);
    const Ref<Projectile> alive(projectile);
    while (alive && Time::time() < 2.0) Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(booms, 1);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

// One frame in, the shot is still far from the wall, so both contacts are the ones passed by hand.
// The second call reaches a projectile that has already burst, so its object must stay valid
// through the rest of the frame.
TEST_F(BurstingProjectile, ASecondContactInTheSameStepDoesNotExplodeAgain) {
    Projectile* projectile = Launch(1);
    Frames(1);
    Collision contact;
    projectile->OnCollisionEnter(contact);
    projectile->OnCollisionEnter(contact);
    EXPECT_EQ(booms, 1);
    EXPECT_EQ(CountNamed("Boom"), 1);
}

using ShotStrike = WeaponTest;

// One car is shot in three ways: by a ray, by a rigidbody pushed by physics, and by a shot that
// its mover carries without a rigidbody. The result must be the same, 300 - 40 = 260, whichever
// path delivers the blow.
TEST_F(ShotStrike, AVehicleIsHurtThroughTheFirstHealthAmongItsChildren) {
    enum class Way { Ray, Physics, Moved };
    for (Way way : {Way::Ray, Way::Physics, Way::Moved}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Reset drops the last round's objects, so the lookups by name below find this round's.
        Engine::Reset();
        Physics::gravity = Vector3::Zero();
        Engine::Get().BeginBatch();
        GameObject* car = GameObject::Create("Car");
        car->SetTag("Vehicle");
        car->transform()->SetPosition({0.0f, 0.0f, 8.0f});
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        car->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.0f});
        auto* carProbe = car->AddComponent<DamageProbe>();
        GameObject* body = GameObject::Create("BodyShell", car->transform());
        // Health lies two levels down and SpareHealth one, but BodyShell is the earlier child. A
        // depth-first search meets Health first; a search level by level would pick SpareHealth.
        GameObject* healthObject = GameObject::Create("Health", body->transform());
        auto* health = healthObject->AddComponent<DamageManager>();
        health->HP = 300;
        GameObject::Create("SpareHealth", car->transform())->AddComponent<DamageManager>()->HP = 300;
        Engine::Get().EndBatch();

        Prefab slug{"Slug", [way] {
                        GameObject* o = GameObject::Create("Slug");
                        if (way == Way::Physics) {
                            o->AddComponent<Rigidbody>()->SetUseGravity(false);
                            o->AddComponent<SphereCollider>()->SetRadius(0.05f);
                        }
                        // A built shot carries its own damage while a ray takes the launcher's;
                        // both are 40, so one expected value fits all three ways.
                        o->AddComponent<ProjectileHit>()->Damage = 40;
                        o->AddComponent<MoverBullet>()->RigidbodyProjectile = way == Way::Physics;
                        return o;
                    }};
        WeaponLauncher* gun = MakeLauncher(nullptr, Vector3::Zero(), [&](WeaponLauncher& l) {
            l.RayShoot = way == Way::Ray;
            l.Damage = 40;
            l.Missile = slug;
            l.ForceShoot = 1000.0f;
        });
        Frames(1);
        ASSERT_TRUE(gun->Shoot());
        Seconds(1.0);
        EXPECT_EQ(health->HP, 260) << "the first health below the vehicle takes the blow";
        EXPECT_EQ(healthObject->GetComponent<DamageManager>()->LatestHit.Get(), gun->Owner.Get());
        EXPECT_EQ(carProbe->hits(), 0) << "the root is not sent the blow";
        EXPECT_EQ(GameObject::Find("SpareHealth")->GetComponent<DamageManager>()->HP, 300);
        EXPECT_EQ(GameObject::Find("Slug"), nullptr);
    }
}

TEST_F(ShotStrike, AMovedShotStrikesThinWallsOnTheWayIgnoresItsOwnerAndCarriesTheBlastOwner) {
    Body owner = MakeBody("Owner", {0.0f, 0.0f, 1.0f});
    Body thin = MakeBody("Thin", {0.0f, 0.0f, 12.0f});
    thin.collider->SetSize({2.0f, 2.0f, 0.05f});
    // Near fills x from 1 to 2, off the shot's line but about a metre from the burst, so the blast
    // reaches it and the shot itself does not.
    Body near = MakeBody("Near", {1.5f, 0.0f, 12.5f});
    Prefab blast{"Blast", [] {
                     GameObject* o = GameObject::Create("Blast");
                     o->AddComponent<Explosion>()->Radius = 3.0f;
                     return o;
                 }};
    Prefab fast{"Fast", [blast] {
                    GameObject* o = GameObject::Create("Fast");
                    auto* hit = o->AddComponent<ProjectileHit>();
                    hit->Damage = 5;
                    hit->Effect = blast;
                    auto* mover = o->AddComponent<MoverBullet>();
                    // The shot's frames end at z = 10 and 20, while the wall fills 11.975 to
                    // 12.025. No frame ends inside it, so the whole stretch crossed has to be
                    // tested. The first stretch passes the owner's box, at z 0.5 to 1.5.
                    mover->Speed = mover->SpeedMax = 600.0f;  // 10 m a frame
                    return o;
                }};
    WeaponLauncher* gun = MakeLauncher(owner.object, Vector3::Zero(), [&](WeaponLauncher& l) {
        l.RayShoot = false;
        l.Missile = fast;
    });
    Frames(1);
    ASSERT_TRUE(gun->Shoot());
    Frames(4);
    EXPECT_EQ(owner.probe->hits(), 0) << "the shot flies through its owner";
    ASSERT_EQ(thin.probe->hits(), 2) << "the contact blow, then the blast";
    EXPECT_EQ(thin.probe->packs[0].Damage, 5);
    // The case sets the blast's radius but not its damage, so 50 is the value an Explosion starts
    // with.
    EXPECT_EQ(thin.probe->packs[1].Damage, 50);
    EXPECT_EQ(near.probe->hits(), 1) << "the blast reaches the body beside the wall";
    // The owner travels from launcher to shot to blast; a link lost on the way would show here.
    EXPECT_EQ(near.probe->packs[0].Owner.Get(), owner.object);
}

using Blast = WeaponTest;

// Outside's near face is 8.5 m from the centre, past the 4 m radius. Ragdoll is one body with two
// colliders: a blow for each collider would cost it 60 health, a blow for the body leaves 1000 -
// 30 = 970.
TEST_F(Blast, HurtsEachBodyInReachOnceSparesTheOwnerPushesBodiesAndGoesOffOncePerShow) {
    Body owner = MakeBody("Owner", {1.0f, 0.0f, 0.0f});
    Body single = MakeBody("Single", {0.0f, 0.0f, 2.0f});
    Body outside = MakeBody("Outside", {0.0f, 0.0f, 9.0f});
    Body ragdoll = MakeBody("Ragdoll", {-2.0f, 0.0f, 0.0f});
    auto* limbs = ragdoll.object->AddComponent<Rigidbody>();
    Engine::Get().BeginBatch();
    GameObject* arm = GameObject::Create("Arm", ragdoll.object->transform());
    arm->transform()->SetLocalPosition({-0.5f, 0.5f, 0.0f});
    arm->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    Engine::Get().EndBatch();

    Engine::Get().BeginBatch();
    GameObject* boom = GameObject::Create("Boom");
    auto* explosion = boom->AddComponent<Explosion>();
    explosion->Radius = 4.0f;
    explosion->Damage = 30;
    explosion->Force = 500.0f;
    // With no upward part the push runs straight out from the centre, so Ragdoll at x = -2 must
    // gain speed along -x.
    explosion->UpwardsModifier = 0.0f;
    explosion->Owner = owner.object;
    Engine::Get().EndBatch();
    Frames(1);
    EXPECT_TRUE(explosion->exploded());
    // These frames pass with the blast still shown and must add no blow.
    Frames(2);

    EXPECT_EQ(single.probe->hits(), 1);
    EXPECT_EQ(ragdoll.probe->hits(), 1) << "two colliders, one blow";
    EXPECT_EQ(ragdoll.health->HP, 970);
    EXPECT_EQ(owner.probe->hits(), 0);
    EXPECT_EQ(outside.probe->hits(), 0);
    EXPECT_LT(limbs->velocity().x, -0.1f) << "pushed away from the centre";

    boom->SetActive(false);
    boom->SetActive(true);
    Frames(2);
    EXPECT_EQ(single.probe->hits(), 2) << "a reused blast goes off again";
}

// Target lies 45 degrees to the right at about 14.1 m, Other as far to the left at about 17 m. The
// missile starts facing +z and can reach Target only by turning. At 15 m/s, 2 s give 30 m of path,
// enough for a curved approach.
TEST_F(Blast, AHomingShotTurnsOntoTheNearestTargetOfItsTags) {
    Body target = MakeBody("Target", {10.0f, 0.0f, 10.0f}, "Enemy");
    Body other = MakeBody("Other", {-12.0f, 0.0f, 12.0f}, "Human");
    Engine::Get().BeginBatch();
    GameObject* missile = GameObject::Create("Missile");
    missile->AddComponent<ProjectileHit>()->Damage = 9;
    auto* mover = missile->AddComponent<MoverMissile>();
    mover->TargetTag = {"Enemy"};
    mover->Speed = mover->SpeedMax = 15.0f;
    mover->Damping = 4.0f;
    Engine::Get().EndBatch();
    Frames(2);
    EXPECT_EQ(mover->Target.Get(), target.object);
    Seconds(2.0);
    EXPECT_EQ(target.probe->hits(), 1);
    EXPECT_EQ(other.probe->hits(), 0);
}

}  // namespace
}  // namespace qv::test
