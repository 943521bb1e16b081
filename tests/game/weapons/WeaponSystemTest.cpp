/*
 * Checks how the weapon pool hands out effect copies: hidden ones are used again, and templates it
 * cannot pool are refused. The fixture puts one WeaponSystem in the scene and makes test effects
 * whose build function counts its runs, so a test can tell a reused copy from a new one. A second
 * counter, raised when a copy wakes, shows whether refused templates ever came to life. Tests step
 * time past or short of the half-second life of a copy to decide whether it is free.
 */
#include <gtest/gtest.h>

#include "game/weapons/ObjectPool.h"
#include "game/weapons/WeaponHelpers.h"
#include "game/weapons/WeaponSystem.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace qv::test {
namespace {

/// Counts the wakes of the object it is on.
class WakeCounter : public Component {
public:
    // Shared by all copies, since the pool builds them out of the test's reach. It outlives a
    // test, so SetUp has to zero it.
    static inline int wakes = 0;
    void Awake() override { ++wakes; }
};

class Pool : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        WakeCounter::wakes = 0;
        Engine::Get().BeginBatch();
        pool = GameObject::Create("WeaponSystem")->AddComponent<WeaponSystem>();
        Engine::Get().EndBatch();
    }

    // The build function captures the fixture, so the prefab must not be run after its test ends.
    // With `pooled` false the copy lacks the ObjectPool component, which is what the pool refuses.
    Prefab Effect(const std::string& name, bool pooled) {
        return {name, [this, name, pooled] {
                    ++builds;
                    GameObject* o = GameObject::Create(name);
                    o->AddComponent<WakeCounter>();
                    if (pooled) o->AddComponent<ObjectPool>()->LifeTime = 0.5f;
                    return o;
                }};
    }

    WeaponSystem* pool = nullptr;
    int builds = 0;
};

TEST_F(Pool, ReusesHiddenCopiesAndMakesNewOnesOnlyWhenAllAreShown) {
    EXPECT_EQ(IWeaponPool::Pool.Get(), pool);
    const Prefab spark = Effect("Spark", true);
    GameObject* a = pool->Spawn(spark, {1.0f, 0.0f, 0.0f}, Quaternion::Identity());
    GameObject* b = pool->Spawn(spark, {2.0f, 0.0f, 0.0f}, Quaternion::Identity());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "the first copy is still showing";
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(a->parent(), pool->gameObject());

    Seconds(0.6);
    EXPECT_FALSE(a->activeSelf()) << "a pooled copy hides itself after its life";
    EXPECT_FALSE(b->activeSelf());
    // Both copies are hidden by now and either may come back; the order of reuse is left open.
    GameObject* again = pool->Spawn(spark, {5.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(again == a || again == b);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), Vector3(5.0f, 1.0f, 0.0f));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(pool->CopyCount("Spark"), 2);

    // Its new life is a full one: the pending hide of the last life does not cut it short.
    Seconds(0.4);
    // 0.4 s is short of the 0.5 s life, and the next 0.2 s brings the total to 0.6 s, past it.
    EXPECT_TRUE(again->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(again->activeSelf());
}

TEST_F(Pool, RefusesTemplatesWithoutAPoolingComponentWithoutWakingAnyCopy) {
    const Prefab smoke = Effect("Smoke", false);
    EXPECT_EQ(pool->Spawn(smoke, Vector3::Zero(), Quaternion::Identity()), nullptr);
    EXPECT_EQ(pool->Spawn(smoke, Vector3::Zero(), Quaternion::Identity()), nullptr);
    // Two refused spawns but one build: the refusal is remembered, so the second call does not
    // build another trial copy.
    EXPECT_EQ(builds, 1) << "the template is tried once";
    EXPECT_EQ(WakeCounter::wakes, 0) << "the trial copy never woke";
    EXPECT_EQ(CountNamed("Smoke"), 0);
    Prefab unnamed = Effect("Spark", true);
    unnamed.name.clear();
    EXPECT_EQ(pool->Spawn(unnamed, Vector3::Zero(), Quaternion::Identity()), nullptr)
        << "templates are told apart by name, so an unnamed one is not pooled";

    GameObject* plain = WeaponHelpers::SpawnEffect(smoke, {0.0f, 2.0f, 0.0f}, Quaternion::Identity(), 1.0f);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(WakeCounter::wakes, 1);
    EXPECT_EQ(plain->parent(), nullptr) << "a plain copy stands on its own";
    Seconds(1.1);
    EXPECT_EQ(CountNamed("Smoke"), 0) << "a plain copy is destroyed after its lifetime";
}

TEST_F(Pool, ADeathEffectIsTakenFromThePool) {
    Body body = MakeBody("Rex", {3.0f, 0.0f, 0.0f}, "Dino", 10);
    body.health->Effect = Effect("Dust", true);
    body.health->ApplyDamage(10);
    EXPECT_EQ(pool->CopyCount("Dust"), 1);
    Seconds(0.6);
    // The first dust copy hid after 0.5 s, so this second death can take it over. One build and
    // the new position at x = 6 show that it was moved, not made again.
    Body other = MakeBody("Rex2", {6.0f, 0.0f, 0.0f}, "Dino", 10);
    other.health->Effect = body.health->Effect;
    other.health->ApplyDamage(10);
    EXPECT_EQ(pool->CopyCount("Dust"), 1);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(GameObject::Find("Dust")->transform()->position(), Vector3(6.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace qv::test
