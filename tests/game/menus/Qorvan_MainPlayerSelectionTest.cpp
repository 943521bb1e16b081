/*
 * Exercises the hero selection screen: which hero is on show, which one is stored as the choice,
 * and what buying and customizing change. Open starts the screen, which seeds prices on a first
 * start and repairs bad stored values; the tests then call its handlers and read the store, the
 * labels and the active objects. The hero on show and the stored choice are separate: showing an
 * owned hero moves both, showing a locked one moves only the first. A stored price of 0 marks a
 * hero as owned, so tests grant ownership by writing prices before Open.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "tests/game/menus/HeroGarageFixture.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// Joins the hero price prefix and the number, so hero 3 gives "costhero3".
std::string HeroKey(int hero) { return ProgressRules::PriceKey(Keys::kCostHero, hero); }

TEST_F(HeroGarage, FirstStartSeedsTheHeroPricesOnceAndShowsHeroZero) {
    Open();
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstTimeHero), 1);
    for (int k = 0; k < Qorvan_MainPlayerSelection::kHeroCount; ++k) {
        EXPECT_EQ(Prefs::GetInt(HeroKey(k)), HeroSelectionScene::kHeroPrices[k]) << k;
    }
    // Hero 0 is free, so showing it makes it the choice.
    EXPECT_EQ(Prefs::GetInt(Keys::kHero), 0);
    EXPECT_EQ(ActiveHero(), 0);
    EXPECT_TRUE(Active(screen->Select_Button));
    EXPECT_FALSE(Active(screen->buybutton));
    EXPECT_EQ(screen->Hero_Price->text(), "");
    EXPECT_EQ(screen->Hero_Name->text(), "Vosk");

    // A later start keeps what the store says: a bought hero stays owned.
    Prefs::SetInt(HeroKey(2), 0);
    Prefs::SetInt(HeroKey(4), 777);
    Open();
    EXPECT_EQ(Prefs::GetInt(HeroKey(2)), 0);
    EXPECT_EQ(Prefs::GetInt(HeroKey(4)), 777);
    EXPECT_EQ(screen->Cost[2], 0);
    EXPECT_EQ(screen->Cost[4], 777);
}

TEST_F(HeroGarage, TheChoiceIsTheLastOwnedHeroShownOrFiveWhenNoneWas) {
    // Marks the prices as already seeded, so the values written next are not replaced when the
    // screen opens.
    Prefs::SetInt(Keys::kFirstTimeHero, 1);
    Prefs::SetInt(HeroKey(0), 100);  // hero 0 locked: nothing owned is shown at start
    Prefs::SetInt(HeroKey(1), 5000);
    Prefs::SetInt(HeroKey(2), 0);
    Prefs::SetInt(HeroKey(3), 15000);
    Prefs::SetInt(Keys::kHero, 3);
    Open();
    // The stored choice was hero 3, but he costs 15000 and hero 0 on show is locked too, so the
    // old choice is replaced by the marker for none.
    EXPECT_EQ(Prefs::GetInt(Keys::kHero), Qorvan_MainPlayerSelection::kNoHeroShown);
    EXPECT_TRUE(Active(screen->buybutton));
    screen->Super_Hero();
    EXPECT_EQ(Prefs::GetInt(Keys::kHero), 2);
    EXPECT_EQ(ActiveHero(), 2);
    screen->Hulk_Hero();
    EXPECT_EQ(Prefs::GetInt(Keys::kHero), 2) << "a locked hero never becomes the choice";
    EXPECT_EQ(ActiveHero(), 3);
    EXPECT_EQ(screen->Hero_Price->text(), "15,000");
    EXPECT_TRUE(Active(screen->buybutton));
    EXPECT_FALSE(Active(screen->Select_Button));
}

TEST_F(HeroGarage, BuyingNeedsThePriceAndARefusalStoresNothing) {
    struct Case {
        int cash;
        bool bought;
        int cashAfter;
    };
    const int price = HeroSelectionScene::kHeroPrices[1];
    // Covers both sides of the limit. With a price of 5000, cash 5000 buys and leaves 0, 4999 is
    // refused and stays, and 5250 buys and leaves 250.
    for (const Case& c : {Case{price, true, 0}, Case{price - 1, false, price - 1}, Case{price + 250, true, 250}}) {
        // Every case needs a fresh engine, store and log: hero 1 bought in the first case would
        // still be owned in the second, and a refusal logged there would still be found in the
        // third. The scene is registered again after the reset, before Open needs it.
        Engine::Reset();
        Prefs::UseMemory();
        Log::ClearKept();
        HeroSelectionScene::Register();
        Prefs::SetInt(Keys::kCash, c.cash);
        Open();
        screen->Next_Hero();
        screen->buygun();
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), c.cashAfter) << c.cash;
        EXPECT_EQ(Prefs::GetInt(HeroKey(1)), c.bought ? 0 : price) << c.cash;
        EXPECT_EQ(Prefs::GetInt(Keys::kHero), c.bought ? 1 : 0) << c.cash;
        EXPECT_EQ(Active(screen->Mini_Store_Panel), !c.bought) << c.cash;
        EXPECT_EQ(Active(screen->Select_Button), c.bought) << c.cash;
        EXPECT_EQ(screen->Hero_Price->text(), c.bought ? "" : "5,000") << c.cash;
        EXPECT_EQ(Log::Contains("Don't have enough money!!!"), !c.bought) << c.cash;
    }
    // Buying an owned hero costs nothing.
    Prefs::SetInt(Keys::kCash, 40);
    // The last case left hero 1 as the choice; showing owned hero 0 moves it back to 0, and the
    // purchase must leave the 40 coins alone.
    screen->Spider_Hero();
    screen->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 40);
    EXPECT_EQ(Prefs::GetInt(Keys::kHero), 0);
}

TEST_F(HeroGarage, PagingWrapsBothWaysAndShowsOneHero) {
    Open();
    screen->Previous_Hero();
    EXPECT_EQ(screen->i, 4);
    EXPECT_EQ(ActiveHero(), 4);
    // Customize picks its panel from Selected_Hero, so this handle has to follow the paging along
    // with the index.
    EXPECT_EQ(screen->Selected_Hero.Get(), screen->Hero[4].Get());
    screen->Next_Hero();
    EXPECT_EQ(screen->i, 0);
    EXPECT_EQ(ActiveHero(), 0);
    for (int k = 1; k <= 4; ++k) screen->Next_Hero();
    EXPECT_EQ(ActiveHero(), 4);
    // The hero buttons page straight to their hero.
    Click("Qorvan_MainPlayerSelection/Browse/Hero_Button_2");
    EXPECT_EQ(ActiveHero(), 2);
    EXPECT_EQ(screen->Hero_Name->text(), "Skyward");
}

TEST_F(HeroGarage, TheAppearanceEffectRunsTwoSecondsFromTheEarliestShow) {
    Open();
    GameObject* vfx = screen->Vfx[0].Get();
    EXPECT_TRUE(vfx->activeSelf());
    Seconds(1.0);
    screen->Next_Hero();  // its own switch-off comes later; the earlier one still fires
    // Now 2.05 seconds after opening: past the first show's switch-off at 2 seconds, but short of
    // the second's at 3. The effect being off shows that paging did not extend it.
    Seconds(1.05);
    EXPECT_FALSE(vfx->activeSelf());
}

TEST_F(HeroGarage, OutOfRangeStoredValuesOpenOnAValidHeroAndSellNothingForFree) {
    Prefs::SetInt(Keys::kHero, 9);
    Prefs::SetInt(Keys::kFirstTimeHero, 1);
    // Left as it is, -500 would pass a comparison with 0 cash, and subtracting it would add 500
    // coins. The list price must be back before anything can be bought.
    Prefs::SetInt(HeroKey(3), -500);
    Prefs::SetInt(Keys::kCash, 0);
    Open();
    EXPECT_TRUE(Log::Contains("stored \"Hero\" 9 names no hero"));
    EXPECT_EQ(ActiveHero(), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kHero), 0);
    EXPECT_TRUE(Log::Contains("stored price \"costhero3\" is -500"));
    EXPECT_EQ(Prefs::GetInt(HeroKey(3)), HeroSelectionScene::kHeroPrices[3]);
    screen->Hulk_Hero();
    screen->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0);
    EXPECT_EQ(Prefs::GetInt(HeroKey(3)), HeroSelectionScene::kHeroPrices[3]);
    EXPECT_TRUE(Active(screen->Mini_Store_Panel));
}

TEST_F(HeroGarage, CustomizeOpensThePanelOfTheHeroOnShowInPlaceOfBrowsing) {
    Open();
    // Child 0 holds the browsing interface. The pointer is kept because the object is checked
    // while hidden and again once shown.
    GameObject* browse = screen->gameObject()->GetChild(0);
    screen->Iron_Hero();
    screen->Customize();
    EXPECT_FALSE(browse->activeSelf());
    for (std::size_t k = 0; k < screen->Hero_Selection_Panel.size(); ++k) {
        // Panels are matched to heroes by index: hero 1 is on show, so panel 1 opens and the
        // others stay closed.
        EXPECT_EQ(screen->Hero_Selection_Panel[k]->activeSelf(), k == 1) << k;
    }
    screen->Hero_Selection_Panel[1]->GetComponent<Qorvan_GunSelection>()->Back_From_Customize();
    EXPECT_TRUE(browse->activeSelf());
    for (const auto& panel : screen->Hero_Selection_Panel) EXPECT_FALSE(panel->activeSelf());

    // A model that is none of the heroes only hides the browsing interface.
    screen->Selected_Hero = GameObject::Find("Hero_Spot");
    screen->Customize();
    EXPECT_FALSE(browse->activeSelf());
    for (const auto& panel : screen->Hero_Selection_Panel) EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HeroGarage, TheVideoRewardUnlocksHeroThreeWithoutTouchingTheLabels) {
    Open();
    screen->Hulk_Hero();
    // Copied as a string before the unlock, so the later comparison is with the old text and not
    // with the live label.
    const std::string shown = screen->Hero_Price->text();
    // Only the stored price drops to 0 here; the label goes on showing the old price.
    screen->Unlock_Jacky_Hero();
    EXPECT_EQ(Prefs::GetInt(HeroKey(3)), 0);
    EXPECT_EQ(screen->Hero_Price->text(), shown);
    EXPECT_EQ(Qorvan_MainPlayerSelection::ins.Get(), screen);
}

}  // namespace
}  // namespace qv::test
