/*
 * Exercises the seat that shows the chosen hero's model in the helicopter. The fixture fills a
 * game manager with three hidden models, and the stored hero index picks the one that PlayerPrefab
 * copies to the placeholder's position. The copy is held in dumy until DestroyPlayerPrefab or
 * another PlayerPrefab call removes it. Tests therefore write the preference before seating, and
 * run a frame after a removal before checking that the object is gone.
 */
#include "game/assets/HumanoidRig.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/heli/Ballon_Spider.h"
#include "game/heli/HeliControls.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "tests/game/heli/HeliFixture.h"

namespace qv::test {
namespace {

class PilotSeat : public HeliFixture {
protected:
    void SetUp() override {
        HeliFixture::SetUp();
        GameObject* hub = GameObject::Create("Game");
        game = hub->AddComponent<Qorvan_GameManager>();
        // Only the pilot list is wanted here, not the scene opening.
        game->SetEnabled(false);
        // The seat reaches the models through this global; the last test clears it to show that
        // the seat then stays empty.
        Qorvan_GameManager::ins = game;
        GameObject* pilots = GameObject::Create("Pilots");
        for (int i = 0; i < 3; ++i) {
            HeroLook look;
            // Red runs 0.0, 0.2, 0.4, so each model has its own suit and a copy can be traced back
            // to its source.
            look.suit = Color(0.2f * static_cast<float>(i), 0.5f, 0.5f);
            GameObject* model = HumanoidRig::Build("Pilot_" + std::to_string(i), look, {0.0f, 0.0f, 0.0f}, 0.0f);
            model->transform()->SetParent(pilots->transform());
            model->SetActive(false);
            game->playerPrefab.emplace_back(model);
        }
        seat = heli->GetComponent<IPilotSeat>();
        spider = heli->GetComponent<Ballon_Spider>();
        placeholder = heli->transform()->Find("Ballon_SpiderMan");
    }
    // Serves as an identity check: a copy shares its source's material, so the pointers are equal.
    // Returns null if the model has no torso at this path.
    static const Material* Suit(GameObject* model) {
        const Transform* torso = model->transform()->Find("Hips/Spine/Torso");
        return torso ? torso->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial().get() : nullptr;
    }

    Qorvan_GameManager* game = nullptr;
    IPilotSeat* seat = nullptr;
    Ballon_Spider* spider = nullptr;
    Transform* placeholder = nullptr;
};

TEST_F(PilotSeat, PlacesACopyOfTheChosenHeroAtTheSeatThatFliesWithTheHelicopter) {
    Prefs::SetInt(ProgressKeys::kHero, 2);
    ASSERT_NE(seat, nullptr);
    seat->PlayerPrefab();
    GameObject* pilot = spider->dumy.Get();
    ASSERT_NE(pilot, nullptr);
    // The listed model must stay hidden and unused as the template; only the copy is shown.
    EXPECT_NE(pilot, game->playerPrefab[2].Get());
    EXPECT_TRUE(pilot->activeInHierarchy());
    EXPECT_FALSE(game->playerPrefab[2]->activeSelf());
    EXPECT_EQ(Suit(pilot), Suit(game->playerPrefab[2].Get()));
    EXPECT_NE(Suit(pilot), Suit(game->playerPrefab[0].Get()));
    // The copy is a sibling of the placeholder, not its child, while the spider's Parent refers to
    // the placeholder itself.
    EXPECT_EQ(pilot->parent(), placeholder->parent()->gameObject());
    EXPECT_EQ(spider->Parent.Get(), placeholder->gameObject());
    EXPECT_LT(Vector3::Distance(pilot->transform()->position(), placeholder->position()), 1e-4f);
    // A model, not a second hero: no tag, no behaviours.
    EXPECT_TRUE(pilot->CompareTag("Untagged"));

    Board();
    Hold(HeliControls::kUp, 1.0);
    Hold(HeliControls::kForward, 1.0);
    EXPECT_GT(heli->transform()->position().y, 3.0f);
    // Within a millimetre after climbing and flying forward, which holds only if the pilot moves
    // with the helicopter.
    EXPECT_LT(Vector3::Distance(pilot->transform()->position(), placeholder->position()), 1e-3f);
}

TEST_F(PilotSeat, RemovesThePilotAndNeverSeatsTwo) {
    seat->PlayerPrefab();
    // Kept as a Ref because it turns empty once its object is destroyed, which a raw pointer could
    // not show.
    const Ref<GameObject> first = spider->dumy;
    seat->PlayerPrefab();
    Frames(1);
    EXPECT_FALSE(first);
    int pilots = 0;
    // Counts direct children by name prefix; the copy keeps the Pilot_ prefix of its source, and
    // the placeholder's name does not match it.
    for (const auto& child : heli->children()) pilots += child->name().starts_with("Pilot_") ? 1 : 0;
    EXPECT_EQ(pilots, 1);

    Ref<GameObject> placed = spider->dumy;
    seat->DestroyPlayerPrefab();
    Frames(1);
    EXPECT_FALSE(placed);
    EXPECT_FALSE(spider->dumy);
    // Removing again from an empty seat has to be accepted.
    seat->DestroyPlayerPrefab();
}

TEST_F(PilotSeat, AnUnknownHeroOrNoControllerLeavesTheSeatEmptyAndSaysWhy) {
    struct Case {
        const char* what;
        int hero;
        bool controller;
    };
    // The list holds three models, so 7 and -1 both fall outside it; the last row has a valid
    // index but no manager to supply the list.
    for (const Case& c :
         {Case{"index past the list", 7, true}, Case{"negative index", -1, true}, Case{"no controller", 0, false}}) {
        SCOPED_TRACE(c.what);
        // With older lines dropped, the last line checked below comes from this row.
        Log::ClearKept();
        Prefs::SetInt(ProgressKeys::kHero, c.hero);
        Qorvan_GameManager::ins = c.controller ? game : nullptr;
        seat->PlayerPrefab();
        EXPECT_FALSE(spider->dumy);
        ASSERT_FALSE(Log::Lines().empty());
        EXPECT_EQ(Log::Lines().back().level, LogLevel::Warning);
        seat->DestroyPlayerPrefab();
    }
}

}  // namespace
}  // namespace qv::test
