/*
 * Exercises the gear panels and the weapon panel against the store: what gets seeded, shown, owned
 * and sold. Where a test needs a special starting state, it writes the store before Open builds
 * the screen and before OpenGear or OpenWeapons starts a panel, since seeding and price repair are
 * expected to be done by then. Handlers are then called directly or a button is clicked, and the
 * results are read from the stored keys, the panel's own indexes and the objects left active. The
 * store is what the panels share, so a purchase on one must show up on another.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/assets/HeroWardrobe.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/menus/HeroGearPanels.h"
#include "platform/animation/Animator.h"
#include "tests/game/menus/HeroGarageFixture.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// Joins prefix and item number into the store key: kCostGun with item 1 gives "costgun1", the name
// the log checks look for.
std::string Key(std::string_view prefix, int item) { return ProgressRules::PriceKey(prefix, item); }

// Requires each item's own active flag to match whether its index equals shown. With three items
// and shown 2 the flags must be false, false, true. A value matching no index, such as -1,
// therefore asks for everything to be hidden, and an empty list passes whatever is asked.
bool OnlyShown(const std::vector<Ref<GameObject>>& items, int shown) {
    for (std::size_t n = 0; n < items.size(); ++n) {
        if (items[n]->activeSelf() != (static_cast<int>(n) == shown)) return false;
    }
    return true;
}

TEST_F(HeroGarage, OpeningTheGearPanelSeedsThePricesAndShowsItemZeroOfEach) {
    // A flag of -3 must still count as a first opening: the prices get seeded and the flag ends at
    // 1.
    Prefs::SetInt(Keys::kFirstTimeGear, -3);
    // The choices start above 0 so that the zeros checked later prove a reset, not just the
    // default of a missing key.
    Prefs::SetInt(Keys::kGun, 2);
    Prefs::SetInt(Keys::kHeads, 1);
    Prefs::SetInt(Keys::kBands, 2);
    Open();
    Qorvan_GunSelection* gear = OpenGear(0);
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstTimeGear), 1);
    for (int n = 0; n < HeroWardrobe::kSkinCount; ++n)
        EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostGun, n)), HeroGearPanels::kSkinPrices[n]);
    for (int n = 0; n < HeroWardrobe::kMaskCount; ++n)
        EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostHelmet, n)), HeroGearPanels::kMaskPrices[n]);
    for (int n = 0; n < HeroWardrobe::kBandCount; ++n)
        EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostBand, n)), HeroGearPanels::kBandPrices[n]);
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kHeads), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kBands), 0);
    EXPECT_EQ(gear->i, 0);
    EXPECT_EQ(gear->j, 0);
    EXPECT_EQ(gear->k, 0);
    EXPECT_TRUE(OnlyShown(gear->heromasks, 0));
    EXPECT_TRUE(OnlyShown(gear->herobands, 0));
    EXPECT_TRUE(gear->Skins->activeSelf());
    EXPECT_FALSE(gear->Helmet->activeSelf());
    EXPECT_FALSE(gear->AttackGear->activeSelf());
    EXPECT_TRUE(Active(gear->Select_Button));
    EXPECT_EQ(gear->hero->sharedMaterial()->GetTexture("_MainTex"), gear->Guns[0]);
    EXPECT_EQ(gear->Player->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
                  Qorvan_GunSelection::kShowOffState),
              true);
}

TEST_F(HeroGarage, ANegativeBandPriceIsOwnedWhileASkinOrMaskOneIsSoldAtItsPrice) {
    // With the flag at 1 the stored prices are kept, so the -5 values reach the panel's own checks
    // instead of being overwritten by seeding.
    Prefs::SetInt(Keys::kFirstTimeGear, 1);
    Prefs::SetInt(Key(Keys::kCostGun, 1), -5);
    Prefs::SetInt(Key(Keys::kCostHelmet, 1), -5);
    Prefs::SetInt(Key(Keys::kCostBand, 1), -5);
    Prefs::SetInt(Keys::kCash, 0);
    Open();
    Qorvan_GunSelection* gear = OpenGear(0);
    EXPECT_TRUE(Log::Contains("stored price \"costgun1\" is -5"));
    EXPECT_TRUE(Log::Contains("stored price \"costhelmet1\" is -5"));
    // No report is expected for the band, because a band price at or below 0 is a valid mark of
    // ownership.
    EXPECT_FALSE(Log::Contains("costband1"));

    gear->bandselected(1);
    EXPECT_EQ(Prefs::GetInt(Keys::kBands), 1) << "a band at 0 or below is owned";
    // Cash is 0, so a wrong sum would show at once: subtracting the stored -5 would leave 5.
    gear->buyband();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0) << "an owned band costs nothing";

    gear->headselected(1);
    EXPECT_EQ(Prefs::GetInt(Keys::kHeads), 0);
    // The label shows the list price put back in place of -5, so the mask is locked and cannot be
    // chosen.
    EXPECT_EQ(gear->helmet_Cost_t->text(), "1,500");
    gear->buyhelmet();
    gear->gunselected(1);
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 0);
    gear->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0);
    // Both purchases were refused for lack of cash, so the repaired list prices remain, neither 0
    // nor -5.
    EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostHelmet, 1)), HeroGearPanels::kMaskPrices[1]);
    EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostGun, 1)), HeroGearPanels::kSkinPrices[1]);
    EXPECT_TRUE(Active(gear->Buy_Pop_UP));
}

TEST_F(HeroGarage, LeavingATabWithALockedItemOnShowFallsBackToItemZero) {
    Open();
    Qorvan_GunSelection* gear = OpenGear(0);
    // Stored after OpenGear on purpose: the first opening seeds the list prices and would
    // overwrite an earlier 0.
    Prefs::SetInt(Key(Keys::kCostHelmet, 1), 0);  // mask 1 owned, mask 2 locked
    gear->Helmet_Button();
    gear->headselected(1);
    gear->bandselected(2);  // locked
    // Changing tab settles each previewed item by ownership: mask 1 is owned and stays, while
    // locked band 2 gives way to band 0 both on the hero and in the store.
    gear->AttackGear_Button();
    EXPECT_EQ(gear->j, 1);
    EXPECT_EQ(Prefs::GetInt(Keys::kHeads), 1) << "an owned mask stays chosen";
    EXPECT_EQ(gear->k, 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kBands), 0);
    EXPECT_TRUE(OnlyShown(gear->herobands, 0));
    EXPECT_FALSE(Active(gear->Buy_Button_Band));

    gear->headselected(2);
    gear->gunselected(3);
    EXPECT_EQ(gear->hero->sharedMaterial()->GetTexture("_MainTex"), gear->Guns[3])
        << "the podium hero previews a locked skin";
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 0);
    gear->Back_From_Customize();
    // The fallback is item 0, not the last owned choice: mask 1 was stored before locked mask 2
    // was previewed, yet index and store both end at 0.
    EXPECT_EQ(gear->j, 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kHeads), 0);
    EXPECT_EQ(gear->i, 0);
    EXPECT_EQ(gear->hero->sharedMaterial()->GetTexture("_MainTex"), gear->Guns[0]);
    EXPECT_TRUE(OnlyShown(gear->heromasks, 0));
    EXPECT_FALSE(gear->gameObject()->activeSelf());
    EXPECT_TRUE(screen->gameObject()->GetChild(0)->activeSelf());
}

TEST_F(HeroGarage, GearBoughtOnOneHerosPanelIsOwnedOnEveryPanel) {
    const int price = HeroGearPanels::kSkinPrices[2];
    // Cash equals the price exactly, the smallest amount that may buy, so the purchase must leave
    // 0.
    Prefs::SetInt(Keys::kCash, price);
    Open();
    Qorvan_GunSelection* first = OpenGear(0);
    first->gunselected(2);
    first->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 2);
    EXPECT_TRUE(Active(first->Select_Button));
    first->Back_From_Customize();

    Qorvan_GunSelection* other = OpenGear(2);
    // The heroes must have separate panel objects, otherwise the checks below would only show that
    // one panel remembers its own sale.
    ASSERT_NE(other, first);
    other->gunselected(2);
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 2);
    // An empty cost label is how an owned item is shown.
    EXPECT_EQ(other->guncost->text(), "");
    // One coin short of the next skin: refused, nothing stored.
    Prefs::SetInt(Keys::kCash, HeroGearPanels::kSkinPrices[3] - 1);
    other->gunselected(3);
    other->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), HeroGearPanels::kSkinPrices[3] - 1);
    EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostGun, 3)), HeroGearPanels::kSkinPrices[3]);
    // The choice stays on skin 2, the last owned one selected, although locked skin 3 is on show.
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 2);
    EXPECT_TRUE(Active(other->Buy_Pop_UP));
}

TEST_F(HeroGarage, OtherHeroesTryTheGearOnButLeaveThePanelInTheirOwnLook) {
    Open();
    Qorvan_GunSelection* gear = OpenGear(1);
    // This band belongs to the hero's model and is not one of herobands, which must all be hidden
    // at the end while this one is active. The pointer is kept to check the same object after
    // leaving.
    GameObject* stockBand = gear->Player->transform()->Find("Hips/Band")->gameObject();
    EXPECT_TRUE(stockBand->activeSelf());
    EXPECT_TRUE(OnlyShown(gear->heromasks, 0));
    gear->gunselected(2);
    EXPECT_EQ(gear->hero->sharedMaterial()->GetTexture("_MainTex"), gear->Guns[2]);
    Click("Qorvan_MainPlayerSelection/Gear_Panel_1/Back");
    // Hero 0 falls back to item 0 on leaving, but this hero must end with no mask or band from the
    // panel at all.
    EXPECT_TRUE(OnlyShown(gear->heromasks, -1));
    EXPECT_TRUE(OnlyShown(gear->herobands, -1));
    // A null texture means the tried-on skin was taken off, not replaced by skin 0.
    EXPECT_EQ(gear->hero->sharedMaterial()->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(stockBand->activeSelf());
    EXPECT_TRUE(screen->gameObject()->GetChild(0)->activeSelf());
}

TEST_F(HeroGarage, HeroZeroStepsOntoThePodiumInTheStoredGear) {
    Prefs::SetInt(Keys::kGun, 3);
    Prefs::SetInt(Keys::kHeads, 9);
    Prefs::SetInt(Keys::kBands, 2);
    Open();
    // The panel is fetched without being opened, so the gear must already be on when the hero is
    // first shown. Each piece stands alone: heads 9 matches no mask and shows none, while skin 3
    // and band 2 still apply.
    auto* gear = screen->Hero_Selection_Panel[0]->GetComponent<Qorvan_GunSelection>();
    EXPECT_EQ(gear->hero->sharedMaterial()->GetTexture("_MainTex"), gear->Guns[3]);
    EXPECT_TRUE(OnlyShown(gear->heromasks, -1));
    EXPECT_TRUE(Log::Contains("stored \"heads\" 9 names no item"));
    EXPECT_TRUE(OnlyShown(gear->herobands, 2));
}

TEST_F(HeroGarage, TheWeaponPanelPagesRoundItsGunsAndSellsThem) {
    Prefs::SetInt(Keys::kGunz, 2);
    Prefs::SetInt(Keys::kFirstTimeWeapon, -1);
    // Just enough for gun 2, which leaves nothing for the attempt on gun 1 at the end.
    Prefs::SetInt(Keys::kCash, HeroGearPanels::kGunPrices[2]);
    Open();
    Qorvan_GunSelection1* weapons = OpenWeapons();
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstTimeWeapon), 1);
    EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostGunz, 1)), HeroGearPanels::kGunPrices[1]);
    EXPECT_EQ(Prefs::GetInt(Keys::kGunz), 0);
    EXPECT_FALSE(Active(weapons->buybutton));
    // Stepping left from gun 0 wraps to the last index, 2; stepping right from 2 later returns to
    // 0.
    weapons->left();
    EXPECT_EQ(weapons->i, 2);
    EXPECT_TRUE(OnlyShown(weapons->Guns, 2));
    EXPECT_EQ(weapons->guntext->text(), "Rocket Launcher");
    EXPECT_EQ(weapons->guncost->text(), "7,500");
    EXPECT_FLOAT_EQ(weapons->specs[0]->value(), static_cast<float>(weapons->Damage[2]));
    EXPECT_FLOAT_EQ(weapons->specs[2]->value(), static_cast<float>(weapons->Stability[2]));
    EXPECT_EQ(Prefs::GetInt(Keys::kGunz), 0) << "a locked gun is not the choice";
    weapons->buygun();
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kGunz), 2);
    // Gun 0 is owned, so merely paging onto it replaces the newly bought gun 2 as the stored
    // choice.
    weapons->right();
    EXPECT_EQ(weapons->i, 0);
    EXPECT_EQ(Prefs::GetInt(Keys::kGunz), 0);
    // Gun 1 is locked and cash is 0, so the purchase must open the no-cash notice and leave the
    // price unchanged.
    weapons->right();
    weapons->buygun();
    EXPECT_TRUE(Active(weapons->nocash));
    EXPECT_EQ(Prefs::GetInt(Key(Keys::kCostGunz, 1)), HeroGearPanels::kGunPrices[1]);
}

}  // namespace
}  // namespace qv::test
