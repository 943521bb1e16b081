#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/menus/StoreUI.h"
#include "game/services/CreateAdvertManager.h"
#include "tests/game/menus/HeroGarageFixture.h"
#include "tests/support/LoadedSeams.h"

namespace qv::test {
namespace {

// Seams of the hero garage whose peer comes with a later feature; one line why each.
const std::map<std::string, std::string> kWaiting = {};

TEST_F(HeroGarage, BothNamesOpenTheSameGarage) {
    for (std::string_view name : {SceneNames::kVoskSelection, SceneNames::kHeroSelection}) {
        Open(name);
        EXPECT_EQ(screen->Hero.size(), 5u) << name;
        EXPECT_EQ(screen->Hero_Selection_Panel.size(), 5u) << name;
        EXPECT_EQ(screen->gameObject()->GetChild(0)->name(), "Browse") << name;
        EXPECT_NE(Find("Qorvan_MainPlayerSelection/Weapon_Panel"), nullptr) << name;
    }
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(HeroGarage, NextGoesOnToTheCarsAndBackToTheMainMenu) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"Qorvan_MainPlayerSelection/Browse/Next", SceneNames::kCarSelection},
        {"Qorvan_MainPlayerSelection/Browse/Select", SceneNames::kCarSelection},
        {"Qorvan_MainPlayerSelection/Browse/Back", SceneNames::kMainMenu},
    };
    for (const auto& [button, scene] : cases) {
        // Stand-ins for the screens on either side, so the load can be seen to land.
        Engine::Get().RegisterScene(std::string(scene), [](Scene&) { GameObject::Create("Stand_In"); });
        Open();
        Click(button);
        Frames(1);
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_NE(GameObject::Find("Stand_In"), nullptr) << button;
        EXPECT_EQ(GameObject::Find("Qorvan_MainPlayerSelection"), nullptr) << button;
    }
}

// Short of coins, GET COINS takes the player to the coin store, whose Joker video
// unlocks a hero here; the title bar's STORE opens it too.
TEST_F(HeroGarage, TheShortOfCoinsPopUpLeadsToTheCoinStore) {
    Open();
    screen->Next_Hero();
    screen->buygun();
    ASSERT_TRUE(Active(screen->Mini_Store_Panel));
    Click("Popups/Coins_Short_Panel/Box/Get_Coins");
    EXPECT_FALSE(Active(screen->Mini_Store_Panel));
    GameObject* store = Find("Popups/Store_Panel");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->activeInHierarchy());
    Frames(1);
    StoreUI* ui = store->GetComponent<StoreUI>();
    ui->rewardType = "Joker";
    ui->GiveReward();
    EXPECT_EQ(Prefs::GetInt("costhero3"), 0);
    Click("Popups/Store_Panel/Back");
    EXPECT_FALSE(store->activeInHierarchy());
    Click("Title_Bar/Title_Bar/Store");
    EXPECT_TRUE(store->activeInHierarchy());
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(HeroGarage, EverySeamOfTheGarageFindsItsPeerOrIsListedAsWaiting) {
    // The advert manager comes from the first scene of a launch and is still alive here.
    CreateAdvertManager();
    Frames(1);
    Open();
    std::set<std::string> seen;
    for (const auto& [name, found] : SeamsInLoadedScenes()) {
        seen.insert(name);
        if (kWaiting.count(name)) {
            EXPECT_FALSE(found) << name << " is wired now: take it off the waiting list";
        } else {
            EXPECT_TRUE(found) << name << ": nowhere in the scene";
        }
    }
    for (const auto& [name, why] : kWaiting) EXPECT_TRUE(seen.count(name)) << name << " is not looked up here";
}

}  // namespace
}  // namespace qv::test
