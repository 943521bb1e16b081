/*
 * Steps a real EnemySpawner through game time and checks when copies appear, where they stand, how
 * health and scale vary and when spawning stops. Spawner() attaches a factory for tagged raiders,
 * a case may then change fields before time runs, and Raiders() finds the copies by their tag. The
 * random generator is seeded before each case, so places and scales repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemySpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class Reward : public IEnemyReward {};

class EnemySpawnerTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        Random::InitState(99);
    }

    /// A spawner at `at` copying an "Enemy" with 100 health and a reward of 10.
    EnemySpawner* Spawner(Vector3 at, float count, int radius, bool randomScale) {
        GameObject* object = GameObject::Create("Spawner");
        object->transform()->SetPosition(at);
        auto* spawner = object->AddComponent<EnemySpawner>();
        spawner->ObjectSpawn = {"Raider", [] {
                                    GameObject* raider = GameObject::Create("Raider");
                                    raider->SetTag("Enemy");
                                    raider->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
                                    raider->AddComponent<DamageManager>()->HP = 100;
                                    raider->AddComponent<Reward>()->MoneyPlus = 10;
                                    return raider;
                                }};
        spawner->ObjectCount = count;
        spawner->Radiun = radius;
        spawner->RandomScale = randomScale;
        spawner->TimeSpawn = 2.0f;
        spawner->Delay = 1.0f;
        return spawner;
    }

    static std::vector<GameObject*> Raiders() { return GameObject::FindGameObjectsWithTag("Enemy"); }
};

TEST_F(EnemySpawnerTest, CopiesComeAfterTheDelayAndEveryIntervalUntilTheCountIsReached) {
    EnemySpawner* spawner = Spawner({4.0f, 2.0f, -3.0f}, 3.0f, 0, false);
    Frames(1);
    // Delay 1 plus TimeSpawn 2 puts the first copy at 3 s: none at 2.9 s, one at about 3.1 s. Two
    // more intervals of 2 s bring the second and third.
    Seconds(2.9);
    EXPECT_TRUE(Raiders().empty()) << "the first copy waits Delay + TimeSpawn";
    Seconds(0.2);
    ASSERT_EQ(Raiders().size(), 1u);
    Seconds(2.0);
    Seconds(2.0);
    ASSERT_EQ(Raiders().size(), 3u);
    Seconds(6.0);
    EXPECT_EQ(Raiders().size(), 3u) << "no more while three enemies stand";
    EXPECT_EQ(spawner->numberOfSpawned, 3);

    // Radius 0 keeps every copy on the spawner's x and z; its height counts twice.
    std::vector<int> hp;
    std::vector<int> money;
    for (GameObject* raider : Raiders()) {
        const Vector3 at = raider->transform()->position();
        EXPECT_EQ(at, Vector3(4.0f, 4.0f, -3.0f));
        EXPECT_EQ(raider->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
        hp.push_back(raider->GetComponent<DamageManager>()->HP);
        money.push_back(raider->GetComponent<Reward>()->MoneyPlus);
    }
    // Sorted because the order in which the tag search finds the copies does not matter; the three
    // must hold 100, 101 and 103 between them.
    std::sort(hp.begin(), hp.end());
    EXPECT_EQ(hp, (std::vector<int>{100, 101, 103}));
    EXPECT_EQ(money, (std::vector<int>{10, 10, 10}));

    // A fallen raider makes room for the next copy.
    Raiders().front()->SetActive(false);
    // Just over one interval of 2 s. The inactive raider drops out of the tag search, so three are
    // found although four have been made.
    Seconds(2.1);
    EXPECT_EQ(Raiders().size(), 3u);
    EXPECT_EQ(spawner->numberOfSpawned, 4);
}

TEST_F(EnemySpawnerTest, RandomPlacesStayInTheSquareAndRandomScalesUseHundredths) {
    EnemySpawner* spawner = Spawner({0.0f, 0.0f, 0.0f}, 40.0f, 3, true);
    spawner->ScaleMult = 2.0f;
    spawner->TimeSpawn = 0.0f;
    spawner->Delay = 0.0f;
    // With no delay and no interval, 30 frames must give at least 25 copies; the count of 40 stays
    // out of reach.
    Frames(30);
    const std::vector<GameObject*> raiders = Raiders();
    ASSERT_GE(raiders.size(), 25u);
    for (GameObject* raider : raiders) {
        const Vector3 at = raider->transform()->position();
        // Radius 3 gives whole numbers from -3 to 2: the upper end, 3, is left out.
        EXPECT_GE(at.x, -3.0f);
        EXPECT_LE(at.x, 2.0f);
        EXPECT_GE(at.z, -3.0f);
        EXPECT_LE(at.z, 2.0f);
        EXPECT_EQ(at.x, std::round(at.x));
        const float scale = raider->transform()->localScale().x;
        EXPECT_GE(scale, 0.0f);
        EXPECT_LE(scale, 1.98f + 1e-5f);
        // A scale is some hundredths times ScaleMult 2: 37 hundredths give 0.74, and 0.74 * 50 is
        // 37 again. The largest is 0.99 * 2 = 1.98.
        EXPECT_NEAR(scale * 50.0f, std::round(scale * 50.0f), 1e-3f) << "a hundredth times two";
    }
}

TEST_F(EnemySpawnerTest, NothingToCopyMeansNothingHappens) {
    EnemySpawner* spawner = Spawner({}, 5.0f, 2, true);
    // Emptied after Spawner() filled it; ten seconds is well past the 3 s at which a first copy
    // would come.
    spawner->ObjectSpawn = {};
    Seconds(10.0);
    EXPECT_TRUE(Raiders().empty());
    EXPECT_EQ(spawner->numberOfSpawned, 0);
}

}  // namespace
}  // namespace qv::test
