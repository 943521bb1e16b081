/*
 * Checks the daily reward calendar against an in-memory store and a clock moved by hand. The
 * calendar tests build the menu through Open, claim by pressing a slot or calling GetReward, and
 * read cash and day back from Prefs. Progress therefore outlives a second Open, while the screen
 * objects are built anew. After moving the clock, a test reopens the calendar or runs a frame
 * before it reads which slot is offered. The countdown test needs no scene and checks only the
 * text made from a number of seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/ProgressKeys.h"
#include "game/menus/DailyReward.h"
#include "game/menus/DailyRewardPanels.h"
#include "game/menus/MenuLook.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// The calendar as the main menu builds it, on a manual clock in a zone two hours east.
class DailyRewardCalendar : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Log::SetEcho(false);
        // The offset is not zero so that local and universal time differ; the later comparison
        // with LocalNowTicks would fail if a claim were stored in universal time.
        m_clock =
            std::make_shared<ManualClock>(Clock::TicksFromCivil(2026, 12, 23, 10, 0, 0), 2 * Clock::kTicksPerHour);
        Clock::Use(m_clock);
    }
    void TearDown() override {
        // The clock is shared by the whole process, so the system one must come back or later
        // tests would run on a time that stands still.
        Clock::UseSystem();
        EngineTest::TearDown();
    }
    // Starts from a reset engine, so callers take the returned pointer in place of any earlier
    // one. The menu is kept in m_menu because the calendar hides and shows it.
    DailyReward* Open() {
        Engine::Reset();
        Canvas* canvas = MenuLook::MenuCanvas("Menu_Canvas");
        m_menu = GameObject::Create("MainMenu", canvas->transform());
        DailyReward* reward = DailyRewardPanels::Build(canvas, GameObject::Create("Main Camera"), m_menu.Get());
        Frames(2);
        return reward;
    }
    // Slots count from 0, so slot 0 is day 1. The highlight and the lock are found by child
    // position, which ties these helpers to the order in which the button's children are built.
    static GameObject* Child(DailyReward* r, int slot, int child) {
        return r->rewardButton[static_cast<std::size_t>(slot)]->transform()->GetChild(child)->gameObject();
    }
    static bool Highlighted(DailyReward* r, int slot) {
        return Child(r, slot, DailyReward::kHighlightChild)->activeSelf();
    }
    static bool Locked(DailyReward* r, int slot) { return Child(r, slot, DailyReward::kLockChild)->activeSelf(); }
    static bool Offered(DailyReward* r, int slot) {
        return r->rewardButton[static_cast<std::size_t>(slot)]->IsInteractable();
    }
    static int Cash() { return Prefs::GetInt(ProgressKeys::kCash); }
    static int Day() { return Prefs::GetInt(ProgressKeys::kDay); }
    static std::string Countdown(DailyReward* r) { return r->displayText->text(); }

    std::shared_ptr<ManualClock> m_clock;
    Ref<GameObject> m_menu;
};

// The stored day counts claims already made and so doubles as the index of the next slot: 0 offers
// slot 0 for 500, then 1 offers slot 1 for 1000.
TEST_F(DailyRewardCalendar, FreshInstallPays500AtOnceThenWaitsADayFor1000) {
    DailyReward* reward = Open();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kFirstDay), 1);
    EXPECT_EQ(Prefs::GetString(ProgressKeys::kLastRewarded), "0");
    // Due at once: the calendar opens over the menu with the first day offered.
    EXPECT_TRUE(reward->DailyRewardPanel->activeSelf());
    EXPECT_FALSE(m_menu->activeSelf());
    EXPECT_TRUE(Offered(reward, 0));
    EXPECT_TRUE(Highlighted(reward, 0));
    EXPECT_FALSE(Locked(reward, 0));
    EXPECT_TRUE(Locked(reward, 1));

    // Two presses in one frame pay once.
    EXPECT_TRUE(reward->rewardButton[0]->Click());
    EXPECT_FALSE(reward->rewardButton[0]->Click());
    EXPECT_EQ(Cash(), 500);
    EXPECT_EQ(Day(), 1);
    EXPECT_EQ(Prefs::GetString(ProgressKeys::kLastRewarded), std::to_string(Clock::LocalNowTicks()));
    EXPECT_TRUE(reward->Reward_Panel->activeSelf());
    EXPECT_TRUE(reward->Rewards[0]->activeSelf());
    // Payout and stored values are checked straight after the click, but the slots and the
    // countdown are read only once a frame has run.
    Frames(1);
    EXPECT_FALSE(Offered(reward, 0));
    EXPECT_FALSE(Offered(reward, 1));
    EXPECT_TRUE(Locked(reward, 1));
    EXPECT_EQ(Countdown(reward), "24h 00m 00s");

    // Reopened an hour later: day 1 shows claimed, day 2 still locked, the menu stays shown.
    m_clock->Advance(3600.0);
    reward = Open();
    EXPECT_FALSE(reward->DailyRewardPanel->activeSelf());
    EXPECT_TRUE(m_menu->activeSelf());
    EXPECT_TRUE(Highlighted(reward, 0));
    EXPECT_FALSE(Locked(reward, 0));
    EXPECT_TRUE(Locked(reward, 1));
    EXPECT_EQ(Countdown(reward), "23h 00m 00s");
    reward->Open_Calendar();
    // Opening the panel by hand does not unlock the slot: the press is refused and cash stays at
    // 500.
    EXPECT_FALSE(reward->rewardButton[1]->Click());
    EXPECT_EQ(Cash(), 500);

    // A day after the claim, the DAILY button shows the second day offered.
    m_clock->Advance(23 * 3600.0 + 1.0);
    // The two advances add up to 3600 + 82801 = 86401 seconds since the claim, one second past the
    // full day.
    reward->Open_Calendar();
    Frames(1);
    EXPECT_FALSE(m_menu->activeSelf());
    EXPECT_TRUE(Offered(reward, 1));
    EXPECT_FALSE(Locked(reward, 1));
    reward->rewardButton[1]->Click();
    EXPECT_EQ(Cash(), 1500);
    EXPECT_EQ(Day(), 2);
}

TEST_F(DailyRewardCalendar, SeventhClaimEndsTheCalendar) {
    Prefs::SetInt(ProgressKeys::kFirstDay, 1);
    Prefs::SetInt(ProgressKeys::kDay, 6);
    Prefs::SetString(ProgressKeys::kLastRewarded, "0");
    DailyReward* reward = Open();
    // Six claims are stored, so this one pays the last slot into an empty purse, and the day moves
    // from 6 to 7.
    reward->GetReward();
    EXPECT_EQ(Cash(), 15000);
    EXPECT_EQ(Day(), 7);

    // Days later nothing is offered, nothing opens and nothing more is paid.
    m_clock->Advance(10 * 86400.0);
    reward = Open();
    EXPECT_FALSE(reward->DailyRewardPanel->activeSelf());
    for (int k = 0; k < DailyReward::kSlots; ++k) {
        EXPECT_TRUE(Highlighted(reward, k)) << k;
        EXPECT_FALSE(Locked(reward, k)) << k;
    }
    // Calls the handler directly, past the buttons, so the refusal has to come from GetReward
    // itself.
    reward->GetReward();
    Frames(1);
    EXPECT_EQ(Cash(), 15000);
    EXPECT_EQ(Day(), 7);
}

TEST_F(DailyRewardCalendar, ClockSetBackBeforeTheLastClaimMakesTheNextDayDue) {
    DailyReward* reward = Open();
    reward->GetReward();
    Frames(1);
    EXPECT_FALSE(Offered(reward, 1));
    m_clock->Advance(-60.0);
    // The clock now reads a minute before the stored claim. The calendar takes that as due instead
    // of making the player wait more than a day.
    Frames(1);
    EXPECT_TRUE(reward->canGetReward);
    EXPECT_TRUE(Offered(reward, 1));
    reward->GetReward();
    EXPECT_EQ(Cash(), 1500);
}

// A stored claim time that is not an unsigned decimal number counts as "0": the reward is
// due, the menu opens normally and the log says what was found.
TEST_F(DailyRewardCalendar, DamagedClaimTimeCountsAsZero) {
    // The values cover words, a sign, a trailing letter, a leading space and 2^64, which is one
    // more than 64 unsigned bits can hold.
    for (const char* stored : {"", "yesterday", "-5", "12x", " 42", "18446744073709551616"}) {
        SCOPED_TRACE(stored);
        Prefs::SetInt(ProgressKeys::kFirstDay, 1);
        Prefs::SetInt(ProgressKeys::kDay, 2);
        // The passes share one store, so cash goes back to 0; otherwise the second pass would end
        // at 6000 instead of 3000.
        Prefs::SetInt(ProgressKeys::kCash, 0);
        Prefs::SetString(ProgressKeys::kLastRewarded, stored);
        // Emptied on every pass so that the message found below belongs to this value and not to
        // the one before.
        Log::ClearKept();
        DailyReward* reward = Open();
        EXPECT_EQ(reward->lastRewarded, 0u);
        EXPECT_TRUE(Log::Contains("daily reward: the stored time of the last claim"));
        EXPECT_TRUE(reward->DailyRewardPanel->activeSelf());
        EXPECT_TRUE(Offered(reward, 2));
        reward->GetReward();
        EXPECT_EQ(Cash(), 3000);
        EXPECT_EQ(Engine::Get().errorCount(), 0);
    }
    // The largest 64-bit value, 2^64 - 1, is still accepted, so the limit lies exactly between it
    // and the last damaged value above.
    EXPECT_EQ(DailyReward::ParseTicks("18446744073709551615"), 18446744073709551615u);
}

TEST(DailyRewardCountdown, HoursAndMinutesTruncateSecondsRound) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 3723.4 is 1 h, 2 min and 3.4 s, which rounds to 03. Rounded seconds do not carry over: 59.6
    // shows 60s with the minutes still at 00, and 7199.5 shows 01h 59m 60s. A full day stays 24h.
    for (const Case& c : {Case{3723.4f, "01h 02m 03s"}, Case{59.6f, "00h 00m 60s"}, Case{0.4f, "00h 00m 00s"},
                          Case{86400.0f, "24h 00m 00s"}, Case{7199.5f, "01h 59m 60s"}}) {
        EXPECT_EQ(DailyReward::Countdown(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace qv::test
