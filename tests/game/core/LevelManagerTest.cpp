/*
 * Plays the level scene in the test engine and checks what its levelmanager does: placing and
 * dressing the stored hero, counting targets and coins, and ending the level in success or
 * failure. Stored preferences are the input and are read while the scene starts, so a test sets
 * them before opening it. Results arrive through delayed calls, so tests advance frames or seconds
 * and then look at the panels, the stored cash and the log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/core/ProgressKeys.h"
#include "tests/game/core/GamePlayFixtureTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// The fixture and the class under test differ only in capitals: levelmanager, in lower case, is
// the game's component.
class LevelManager : public EngineTest {
protected:
    // The engine is set up first, and preferences are switched to memory before the two first-play
    // flags are stored, so the flags go into the store that the scene reads.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Log::SetEcho(false);
        Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
        Prefs::SetInt(Keys::kFirstPlayM1, 1);
    }
    // The time scale is shared by the whole process, so it is put back to 1 to keep one test from
    // slowing or stopping the clock of the next.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
        GamePlayFixtureScene::Restore();
    }
    // Runs one frame after opening, so that start-up work done in the first update is finished.
    // Preferences stored after this call come too late to choose the hero or the gear.
    void Open() {
        scene.Open();
        Frames(1);
    }
    // Collects indices instead of a single hero, so comparing with a one-element list also proves
    // that the other heroes are switched off.
    std::vector<int> ActivePlayers() const {
        std::vector<int> active;
        for (int i = 0; i < GamePlayFixtureScene::kHeroes; ++i) {
            if (scene.level->players[i]->activeSelf()) active.push_back(i);
        }
        return active;
    }

    GamePlayFixtureScene scene;
};

TEST_F(LevelManager, WakingPublishesTheInstanceAndShowsTheEnvironment) {
    // Opens the scene without running a frame, because the instance and the environment have to be
    // ready on waking, before any update.
    scene.Open();
    EXPECT_EQ(levelmanager::instance.Get(), scene.level);
    EXPECT_TRUE(scene.level->env->activeSelf());
}

TEST_F(LevelManager, OnlyTheStoredHeroIsPlacedWithItsFlyingModelAndAvatar) {
    Prefs::SetInt(Keys::kHero, 2);
    // A usable gun index, the same one that dresses hero 0 in the next test, so the bare body
    // checked below is due to the hero and not to a bad index.
    Prefs::SetInt(Keys::kGun, 3);
    Open();
    levelmanager* level = scene.level;
    EXPECT_EQ(ActivePlayers(), std::vector<int>{2});
    EXPECT_EQ(level->SelectedPlayer(), level->players[2].Get());
    EXPECT_EQ(scene.game->Ground_Hero.Get(), level->players[2].Get());
    EXPECT_EQ(scene.follow->target, level->players[2]->transform());
    GameObject* flyer = scene.game->Fly_Hero.Get();
    // The flying model carries one child for each hero in the same order as the ground heroes, so
    // the stored index has to select the same child.
    for (int i = 0; i < GamePlayFixtureScene::kHeroes; ++i) EXPECT_EQ(flyer->GetChild(i)->activeSelf(), i == 2);
    EXPECT_EQ(flyer->GetComponent<Animator>()->avatar(), level->Fly_players_Avatar[2]);
    EXPECT_TRUE(Log::Contains("hero=2"));
    // No gear on any hero but 0.
    EXPECT_FALSE(level->playerbody->HasOwnMaterial());
    for (const auto& mask : level->heromasks) EXPECT_FALSE(mask->activeSelf());
    for (const auto& band : level->herobands) EXPECT_FALSE(band->activeSelf());
}

TEST_F(LevelManager, HeroZeroWearsTheStoredSkinMaskAndBandOnBothModels) {
    Prefs::SetInt(Keys::kHero, 0);
    Prefs::SetInt(Keys::kGun, 3);
    Prefs::SetInt(Keys::kHeads, 1);
    Prefs::SetInt(Keys::kBands, 2);
    Open();
    levelmanager* level = scene.level;
    EXPECT_EQ(level->selectedgun, 3);
    for (Renderer* body : {level->playerbody.Get(), level->playerbody_Flying.Get()}) {
        ASSERT_TRUE(body->HasOwnMaterial()) << "hero 0's look must not leak into the shared material";
        // The gun index picks the skin, and the one texture goes into all three slots.
        for (const char* slot : {"_MainTex", "_EmissionMap", "_DetailAlbedoMap"}) {
            EXPECT_EQ(body->sharedMaterial()->GetTexture(slot), level->herotextures[3]) << slot;
        }
    }
    for (Renderer* cape : {level->cape.Get(), level->cape_Flying.Get()}) {
        EXPECT_EQ(cape->sharedMaterial()->GetTexture("_MainTex"), level->capetextures[3]);
        EXPECT_EQ(cape->sharedMaterial()->GetTexture("_DetailAlbedoMap"), level->capetextures[3]);
        // The cape gets only the two slots checked above and, unlike the body, no emission map.
        EXPECT_FALSE(cape->sharedMaterial()->HasProperty("_EmissionMap"));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(level->heromasks[i]->activeSelf(), i == 1);
        EXPECT_EQ(level->herobands[i]->activeSelf(), i == 2);
    }
}

TEST_F(LevelManager, AStoredHeroThatNamesNoHeroPlaysHeroZero) {
    // 3 is the first index past the last hero, 5 lies further out and -1 lies below the list, so
    // both bounds are tried.
    for (int stored : {5, -1, 3}) {
        SCOPED_TRACE(stored);
        // Engine, preferences and log start afresh on each pass; otherwise a message or object
        // from an earlier value could satisfy the checks.
        Engine::Reset();
        Prefs::UseMemory();
        Log::ClearKept();
        Prefs::SetInt(Keys::kHero, stored);
        Open();
        EXPECT_EQ(ActivePlayers(), std::vector<int>{0});
        EXPECT_EQ(scene.game->Ground_Hero.Get(), scene.level->players[0].Get());
        EXPECT_TRUE(scene.game->Fly_Hero->GetChild(0)->activeSelf());
        EXPECT_TRUE(Log::Contains("stored \"Hero\" " + std::to_string(stored) + " names no hero"));
        EXPECT_TRUE(scene.level->playerbody->HasOwnMaterial()) << "hero 0 is dressed as hero 0";
        // The fallback is logged but must not count as an engine error.
        EXPECT_EQ(Engine::Get().errorCount(), 0);
    }
}

// Three bad indices are stored together and each must be reported by its own key, so refusing one
// does not end the checks on the others.
TEST_F(LevelManager, GearIndicesOutsideTheListsAreSkippedAndLogged) {
    Prefs::SetInt(Keys::kGun, 9);
    Prefs::SetInt(Keys::kHeads, 7);
    Prefs::SetInt(Keys::kBands, -2);
    Open();
    EXPECT_FALSE(scene.level->playerbody->HasOwnMaterial());
    for (const auto& mask : scene.level->heromasks) EXPECT_FALSE(mask->activeSelf());
    EXPECT_TRUE(Log::Contains("stored \"Gun\" 9"));
    EXPECT_TRUE(Log::Contains("stored \"heads\" 7"));
    EXPECT_TRUE(Log::Contains("stored \"bands\" -2"));
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(LevelManager, TargetCountSchedulesSuccessTwoSecondsAfterTheLastTarget) {
    struct Case {
        int remaining;
        bool succeeds;
    };
    // The count is lowered first and compared afterwards: 1 becomes 0 and succeeds, 3 becomes 2
    // and does not, and 0 becomes -1 and still succeeds. The condition is therefore zero or below,
    // not exactly zero.
    for (const Case c : {Case{1, true}, Case{3, false}, Case{0, true}}) {
        SCOPED_TRACE(c.remaining);
        Engine::Reset();
        Prefs::UseMemory();
        Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
        Open();
        scene.level->remaintargets = c.remaining;
        scene.level->countfunt();
        EXPECT_EQ(scene.level->remaintargets, c.remaining - 1);
        // Looking at 1.9 and then at 2.1 seconds brackets the two-second delay from both sides.
        Seconds(1.9);
        EXPECT_FALSE(scene.game->successpanel->activeSelf());
        Seconds(0.2);
        EXPECT_EQ(scene.game->successpanel->activeSelf(), c.succeeds);
    }
}

// The count goes from 1 to 0 and then to -1, and both calls schedule a success. A pending success
// does not block another, and each pays 1000.
TEST_F(LevelManager, EveryCompletedCountSchedulesItsOwnSuccess) {
    Open();
    scene.level->remaintargets = 1;
    scene.level->countfunt();
    scene.level->countfunt();
    Seconds(2.1);
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 2000) << "two completed counts, two successes";
}

TEST_F(LevelManager, CoinsCompleteTheLevelAtItsTarget) {
    Prefs::SetInt(Keys::kCash, 10);
    Open();
    scene.level->selectedlevel = 2;  // target 200
    // 150 is short of 200, so nothing is paid yet. The wait of 2.5 seconds outlasts the success
    // delay and would reveal a result scheduled too early.
    scene.level->coinscount(150);
    Seconds(2.5);
    EXPECT_FALSE(scene.game->successpanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 10);
    // The tally becomes 150 + 60 = 210, which passes 200. The whole tally is paid at once, 10 +
    // 210 = 220, and the success two seconds later adds 1000 to make 1220.
    scene.level->coinscount(60);
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 220) << "the coins counted are paid at once";
    Seconds(2.1);
    EXPECT_TRUE(scene.game->successpanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 1220);
}

TEST_F(LevelManager, TheCoinTallyStopsAtTheLimitInsteadOfTurningNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    Prefs::SetInt(Keys::kCash, 0);
    Open();
    scene.level->selectedlevel = 1;  // target 500
    // Only 10 below the largest int, so adding 100 directly would overflow, which is undefined for
    // signed numbers. The sum has to be limited before it is stored. Cash starts at 0, so the
    // payment itself still fits.
    scene.level->coinsearned = kMax - 10;
    scene.level->coinscount(100);
    EXPECT_EQ(scene.level->coinsearned, kMax);
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), kMax) << "a tally past its target is still paid";
}

// A level number outside the target table must not be read as a target of zero, which any coin
// would complete. The tally still grows and the log tells why nothing happened.
TEST_F(LevelManager, CoinsForALevelWithNoTargetAreCountedButCompleteNothing) {
    Open();
    scene.level->selectedlevel = 9;
    scene.level->coinscount(5000);
    Seconds(2.5);
    EXPECT_EQ(scene.level->coinsearned, 5000);
    EXPECT_FALSE(scene.game->successpanel->activeSelf());
    EXPECT_TRUE(Log::Contains("level 9 has no coin target"));
}

TEST_F(LevelManager, DeathFailsTheLevelOnTheNextUpdateThroughAZeroDelayCall) {
    Open();
    // The failure is queued, not carried out inside the call: the panel is still hidden here and
    // appears once a frame has run.
    scene.level->failcall();
    EXPECT_TRUE(scene.level->IsInvoking(&levelmanager::waitfail));
    EXPECT_FALSE(scene.game->failpanel->activeSelf());
    Frames(1);
    EXPECT_TRUE(scene.game->failpanel->activeSelf());
    EXPECT_TRUE(Log::Contains("failllllllllll"));
}

TEST_F(LevelManager, DelayedStartupShowsTheOverlay) {
    Open();
    scene.level->delaystartup();
    EXPECT_TRUE(scene.level->othercanvas->activeSelf());
}

TEST_F(LevelManager, DisablingCancelsAPendingResult) {
    Open();
    scene.level->remaintargets = 1;
    scene.level->countfunt();
    scene.level->failcall();
    scene.level->SetEnabled(false);
    // Three seconds is past both the zero delay of the failure and the two seconds of the success,
    // so either call would have shown its panel had it survived the disabling.
    Seconds(3.0);
    EXPECT_FALSE(scene.game->successpanel->activeSelf());
    EXPECT_FALSE(scene.game->failpanel->activeSelf());
}

}  // namespace
}  // namespace qv::test
