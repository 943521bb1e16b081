/*
 * Exercises the things a player picks up or drives into: gold coins, the supply drop, a parking
 * bay and the coin-swallowing truck. The tests call OnTriggerEnter directly with a collider whose
 * tag says who is entering, then read active flags and the cash kept in Prefs. Cash and the static
 * coin count do not belong to a scene object, so SetUp prepares both before each fixture test. The
 * last test needs no engine and checks the planned hiding places against the city layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/missions/Pickups.h"
#include "game/missions/PickupsBuilder.h"
#include "game/scenes/GamePlayScene.h"
#include "game/world/CityPlanner.h"
#include "game/world/CitySettings.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class PickupsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        // The count is a static, so without this reset the coins found in one test would add to
        // the label in the next.
        Gold_Coins::G_Coins = 0;
    }
    // Each call creates a new object, so repeated calls stand for separate bodies with the same
    // tag. The collider belongs to its object, and the reference holds only as long as that object
    // lives.
    static Collider& Body(const char* tag) {
        GameObject* body = GameObject::Create(std::string(tag) + "_Body");
        body->SetTag(tag);
        return *body->AddComponent<BoxCollider>();
    }
    static int Cash() { return Prefs::GetInt(ProgressKeys::kCash); }
};

TEST_F(PickupsTest, EachGoldCoinPaysOnceAndTheCounterReadsFoundOverThirty) {
    GameObject* popUp = GameObject::Create("Gold_Price_Text");
    // The pop-up and the label both start hidden, so finding them shown proves that a coin
    // switched them on.
    popUp->SetActive(false);
    Text* found = UiFactory::Text(UiFactory::Canvas("HUD"), "Coin_Found", UiPlace::Fill(), "");
    found->gameObject()->SetActive(false);
    std::vector<Gold_Coins*> coins;
    // Five coins are made and four collected, which keeps the label's 30 apart from the number of
    // coins actually present.
    for (int i = 0; i < 5; ++i) {
        auto* coin = GameObject::Create("Coin_" + std::to_string(i))->AddComponent<Gold_Coins>();
        coin->Gold_Price_Text = popUp;
        coin->Coin_Found = found;
        coins.push_back(coin);
    }
    Frames(1);
    // Coins_Collected already reads 30 with nothing found yet: it holds the total shown after the
    // slash, while G_Coins does the counting.
    EXPECT_EQ(coins[0]->Coins_Collected, 30);

    coins[0]->OnTriggerEnter(Body("Vehicle"));
    // The vehicle touches the first coin, which must stay collectable: the loop below needs it to
    // reach four coins at 100 each, 400 in all.
    EXPECT_EQ(Cash(), 0) << "only the player finds coins";
    for (int i = 0; i < 4; ++i) coins[static_cast<std::size_t>(i)]->OnTriggerEnter(Body("Player"));
    EXPECT_EQ(Cash(), 400);
    EXPECT_EQ(found->text(), "Gold_Found 4/30");
    EXPECT_TRUE(found->gameObject()->activeSelf());
    EXPECT_FALSE(coins[3]->gameObject()->activeSelf());
    EXPECT_TRUE(popUp->activeSelf());
    // The pop-up goes 2 s later, though every coin that showed it is inactive by now.
    Seconds(1.9);
    EXPECT_TRUE(popUp->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(PickupsTest, TheFoundCountIsTheProgramsNotTheScenes) {
    auto* coin = GameObject::Create("Coin")->AddComponent<Gold_Coins>();
    coin->OnTriggerEnter(Body("Player"));
    EXPECT_EQ(Gold_Coins::G_Coins, 1);
    // An empty scene is enough, as the test makes the second coin itself. The count must go from 1
    // to 2 across the load instead of starting over.
    Engine::Get().RegisterScene("Reloaded", [](Scene&) {});
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Reloaded"));
    auto* again = GameObject::Create("Coin_Again")->AddComponent<Gold_Coins>();
    Text* found = UiFactory::Text(UiFactory::Canvas("HUD"), "Coin_Found", UiPlace::Fill(), "");
    again->Coin_Found = found;
    Frames(1);
    again->OnTriggerEnter(Body("Player"));
    EXPECT_EQ(found->text(), "Gold_Found 2/30");
}

/// The drop's timeline: each row is a time after the scene starts and whether the drop is out then.
TEST_F(PickupsTest, TheSupplyDropComesAt30SStays10AndReturns150SLater) {
    // Set before the drop is created, because without this mark no drop comes.
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
    GameObject* crate = GameObject::Create("Air_Drop_Obj");
    crate->AddComponent<BoxCollider>()->SetIsTrigger(true);
    crate->AddComponent<Air_Drop_Trigger>();
    crate->SetActive(false);
    GameObject* spot = GameObject::Create("Spawn_Point");
    spot->transform()->SetPosition({5.0f, 0.0f, 7.0f});
    auto* drop = GameObject::Create("Air_Drop")->AddComponent<Air_Drop>();
    drop->Air_Drop_Obj = crate;
    drop->Spawn_Point = spot;
    // Each change is sampled 0.1 s on either side: out at 30 s, gone at 40 s, out again 150 s
    // later at 190 s and gone by 200 s.
    const std::vector<std::tuple<double, bool>> timeline = {{29.9, false},  {30.1, true},  {39.9, true},  {40.1, false},
                                                            {189.9, false}, {190.1, true}, {200.1, false}};
    double now = 0.0;
    for (const auto& [at, shown] : timeline) {
        // The rows hold times since the start, so only the gap to the previous row is played.
        Seconds(at - now);
        now = at;
        EXPECT_EQ(crate->activeSelf(), shown) << "at " << at << " s";
    }
    // The crate was created away from the spawn point, so equal positions show that the drop moved
    // it there.
    EXPECT_EQ(crate->transform()->position(), spot->transform()->position());
}

// Leaves kFirstPlayWrestling unset, the mark that the timeline test writes before making its drop.
TEST_F(PickupsTest, NoSupplyDropBeforeTheIntroWasPlayed) {
    GameObject* crate = GameObject::Create("Air_Drop_Obj");
    crate->SetActive(false);
    auto* drop = GameObject::Create("Air_Drop")->AddComponent<Air_Drop>();
    drop->Air_Drop_Obj = crate;
    Seconds(200.0);
    EXPECT_FALSE(crate->activeSelf());
}

TEST_F(PickupsTest, ADropIsClaimedOncePerAppearanceForFifty) {
    GameObject* panel = GameObject::Create("Reward_Panel");
    panel->SetActive(false);
    GameObject* crate = GameObject::Create("Air_Drop_Obj");
    auto* box = crate->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    auto* claim = crate->AddComponent<Air_Drop_Trigger>();
    claim->Reward_Panel = panel;

    // A passer-by comes first and must neither open the panel nor use up the claim that the player
    // makes next.
    claim->OnTriggerEnter(Body("Human"));
    EXPECT_FALSE(panel->activeSelf());
    claim->OnTriggerEnter(Body("Player"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(box->enabled()) << "the volume closes until the next appearance";
    // Claiming takes two steps: entering opens the panel, and this call closes it. The 50 is
    // checked after both.
    claim->AirDrop_Reward();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Cash(), 50);

    // Switching the crate off and on stands in for the drop leaving and coming back; becoming
    // active is what must reopen the volume.
    crate->SetActive(false);
    crate->SetActive(true);
    EXPECT_TRUE(box->enabled()) << "the next appearance can be claimed again";
}

TEST_F(PickupsTest, AParkingSpotHoldsTheFirstVehicleOnceAndOffersTheGetOutButton) {
    GameObject* button = GameObject::Create("Get_Out_Button");
    auto* buttonAnimation = button->AddComponent<Animator>();
    // The button and its animator are off separately, so the checks below show that parking turns
    // on both.
    buttonAnimation->SetEnabled(false);
    button->SetActive(false);
    GameObject* bay = GameObject::Create("Parking_Spot");
    GameObject* marker = GameObject::Create("Marker", bay->transform());
    auto* zone = bay->AddComponent<BoxCollider>();
    zone->SetIsTrigger(true);
    auto* spot = bay->AddComponent<Parking_triiger>();
    spot->Get_Out_Button = button;

    spot->OnTriggerEnter(Body("Player"));
    EXPECT_FALSE(button->activeSelf()) << "a hero on foot is no car";
    GameObject* car = GameObject::Create("Car");
    car->SetTag("Vehicle");
    auto* body = car->AddComponent<Rigidbody>();
    spot->OnTriggerEnter(*car->AddComponent<BoxCollider>());
    // Forces and collisions do not push a kinematic body, which is what holds the parked car in
    // place.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(buttonAnimation->enabled());
    // With the zone off, no later vehicle can set off the same bay.
    EXPECT_FALSE(zone->enabled());
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(PickupsTest, TheTruckSwallowsCoinsAndNothingElse) {
    auto* truck = GameObject::Create("Big_Truck")->AddComponent<Big_Truck_Manager>();
    GameObject* coin = GameObject::Create("Coin");
    // A bare object with the tag and no Gold_Coins component, so the tag alone must be enough for
    // the truck.
    coin->SetTag("coin");
    truck->OnTriggerEnter(*coin->AddComponent<SphereCollider>());
    EXPECT_FALSE(coin->activeSelf());
    Collider& hero = Body("Player");
    truck->OnTriggerEnter(hero);
    EXPECT_TRUE(hero.gameObject()->activeSelf());
    // Neither the swallowed coin nor the hero's touch pays anything.
    EXPECT_EQ(Cash(), 0);
}

TEST(PickupPlaces, ThirtyDistinctHidingPlacesNoneInsideABuilding) {
    // Plans the city with the gameplay scene's own seed, so these are the places for that layout
    // and not for a made-up one.
    const CityLayout layout = CityPlanner::Plan(CitySettings{}, GamePlayScene::kCitySeed);
    const std::vector<Vector3> places = PickupsBuilder::GoldCoinPlaces(layout);
    ASSERT_EQ(places.size(), 30u);
    std::set<std::tuple<int, int, int>> distinct;
    int roofs = 0;
    for (const Vector3& p : places) {
        // Casting drops the fraction, so places sharing a whole-unit cell count as one: x 3.2 and
        // 3.9 both become 3. That asks for more than merely unequal coordinates.
        distinct.insert({static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z)});
        // More than 1 above the pavement counts as a roof: with the road at 0 and a kerb of 0.15,
        // the limit is 1.15.
        const bool high = p.y > layout.roadLevel + layout.kerbHeight + 1.0f;
        roofs += high ? 1 : 0;
        // Contains looks at x and z alone, so a place on a roof would count as inside its
        // building; such places skip that check.
        if (high) continue;
        for (const CityBuilding& b : layout.buildings) EXPECT_FALSE(b.rect.Contains(p.x, p.z)) << p.x << " " << p.z;
    }
    EXPECT_EQ(distinct.size(), 30u);
    // Both kinds must occur, so between 1 and 29 of the 30 places are on roofs.
    EXPECT_GT(roofs, 0);
    EXPECT_LT(roofs, 30);
}

}  // namespace
}  // namespace qv::test
