/*
 * Runs a seven-slot reward calendar from two stored values, the number of slots claimed and the
 * time of the last claim. Start restores both into the slots and the timer, then Update tests each
 * frame whether the current slot is due and opens or closes it. GetReward relies on the result of
 * the latest test, pays the slot and advances the stored values, which the next Update picks up.
 * The panel methods only switch which of the panels is visible.
 */
#include "game/menus/DailyReward.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/RefHelpers.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

std::uint64_t NowTicks() { return static_cast<std::uint64_t>(Clock::LocalNowTicks()); }

}  // namespace

// The whole text must be digits that fit 64 bits: "12x" stops early, an overflow sets the error,
// and empty text is refused, all giving nullopt.
std::optional<std::uint64_t> DailyReward::ParseTicks(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// For example, 7325.2 seconds leaves 125.2 after the hours, so 2 minutes, and 5.2 after the
// minutes, giving "02h 02m 05s".
std::string DailyReward::Countdown(float seconds) {
    const int hours = static_cast<int>(seconds / 3600.0f);
    const int minutes = static_cast<int>(std::fmod(seconds, 3600.0f) / 60.0f);
    const int rest = static_cast<int>(std::lround(std::fmod(seconds, 60.0f)));
    char text[48];
    std::snprintf(text, sizeof text, "%02dh %02dm %02ds", hours, minutes, rest);
    return text;
}

// Null for a slot out of range, an unset button or a button with too few children, which lets
// ShowSlotChild ignore slots that are not there.
GameObject* DailyReward::SlotChild(int slot, int child) const {
    if (slot < 0 || slot >= static_cast<int>(rewardButton.size())) return nullptr;
    Button* button = rewardButton[static_cast<std::size_t>(slot)].Get();
    if (!button || button->transform()->childCount() <= child) return nullptr;
    return button->transform()->GetChild(child)->gameObject();
}

void DailyReward::ShowSlotChild(int slot, int child, bool show) const {
    if (GameObject* o = SlotChild(slot, child)) o->SetActive(show);
}

void DailyReward::Start() {
    flag = true;
    if (Prefs::GetInt(ProgressKeys::kFirstDay) != 0) {
        MyFun();
    } else {
        // Read back below as 0, so on the first run the whole clock reading counts as time waited.
        Prefs::SetString(ProgressKeys::kLastRewarded, "0");
        Prefs::SetInt(ProgressKeys::kFirstDay, 1);
    }
    const int day = Prefs::GetInt(ProgressKeys::kDay);
    // Slots before the stored day are already claimed; a day of 3 uncovers slots 0 to 2.
    for (int i = 0; i < day && i < kSlots; ++i) ShowSlotChild(i, kLockChild, false);
    const std::string stored = Prefs::GetString(ProgressKeys::kLastRewarded);
    if (const std::optional<std::uint64_t> ticks = ParseTicks(stored)) {
        lastRewarded = *ticks;
    } else {
        // A damaged or edited store: counting from 0 makes the reward due, which is the
        // kindest reading and keeps the calendar going.
        Log::Warning("daily reward: the stored time of the last claim \"" + stored +
                     "\" is not a number; the next reward is due now");
        lastRewarded = 0;
    }
    // Only when due: a closed calendar must not bring back a menu another panel hid.
    if (openOnStart && day < kSlots && CanGetReward()) Active_Panel();
}

void DailyReward::Update() {
    // Read afresh each frame, so a claim moves the calendar on without further signalling. Once
    // all seven are claimed the method returns here and leaves the slots as they are.
    const int day = Prefs::GetInt(ProgressKeys::kDay);
    if (day < 0 || day >= kSlots) return;
    canGetReward = CanGetReward();
    Button* button = rewardButton.size() > static_cast<std::size_t>(day)
                         ? rewardButton[static_cast<std::size_t>(day)].Get()
                         : nullptr;
    if (canGetReward) {
        ShowSlotChild(day, kHighlightChild, true);
        ShowSlotChild(day, kLockChild, false);
        if (button) button->interactable = true;
        flag = false;
        if (Text* text = displayText.Get()) text->gameObject()->SetActive(false);
        return;
    }
    if (button) button->interactable = false;
    // The slot claimed last stays uncovered while the next one waits.
    if (day >= 1) ShowSlotChild(day - 1, kLockChild, false);
    if (Text* text = displayText.Get()) {
        text->gameObject()->SetActive(true);
        text->SetText(Countdown(secondsLeft));
    }
}

// Ticks are 100 ns, so 10000 make a millisecond. One hour into a 24-hour wait, 36,000,000,000
// ticks become 3,600,000 ms and 82,800 seconds are left. A last claim later than the clock wraps
// the unsigned difference to a huge value, which reads as due. Exactly 0 seconds left is not yet
// due.
bool DailyReward::CanGetReward() {
    difference = NowTicks() - lastRewarded;
    milisec = difference / 10000;
    milisecToWait = static_cast<float>(secondsToWait) * 1000.0f;
    secondsLeft = (milisecToWait - static_cast<float>(milisec)) / 1000.0f;
    return secondsLeft < 0.0f;
}

void DailyReward::MyFun() {
    const int day = Prefs::GetInt(ProgressKeys::kDay);
    // Includes the current day, unlike the lock loop in Start, which stops before it.
    for (int i = 0; i <= day && i < kSlots; ++i) ShowSlotChild(i, kHighlightChild, true);
}

// Tests afresh instead of using the flag from the last Update, because Start calls it before
// relying on any frame having run.
void DailyReward::Active_Panel() {
    const bool due = CanGetReward();
    canGetReward = due;
    SetActive(DailyRewardPanel, due);
    SetActive(MainMenu, !due);
}

void DailyReward::Open_Calendar() {
    SetActive(DailyRewardPanel, true);
    SetActive(MainMenu, false);
}

void DailyReward::Close_Calendar() {
    SetActive(DailyRewardPanel, false);
    SetActive(Reward_Panel, false);
    SetActive(MainMenu, true);
}

void DailyReward::GetReward() {
    const int day = Prefs::GetInt(ProgressKeys::kDay);
    // The calendar is finished (or the stored day is out of range): no slot to claim.
    if (day < 0 || day >= kSlots) return;
    // Has to run before the day is advanced below, or the following slot would be highlighted too.
    MyFun();
    SetActive(Reward_Panel, true);
    // Shows the one picture whose index is the current day and hides the others.
    for (std::size_t k = 0; k < Rewards.size(); ++k) SetActive(Rewards[k], static_cast<int>(k) == day);
    if (static_cast<std::size_t>(day) < rewardButton.size()) {
        if (Button* button = rewardButton[static_cast<std::size_t>(day)].Get()) button->SetEnabled(false);
    }
    if (!canGetReward) return;
    ProgressRules::AddCoins(kCoins[static_cast<std::size_t>(day)]);
    lastRewarded = NowTicks();
    Prefs::SetString(ProgressKeys::kLastRewarded, std::to_string(lastRewarded));
    // Stops a second click from paying again before the next Update repeats the test.
    canGetReward = false;
    // The local day keeps its old value: a claim on day 0 pays 500 coins, stores 1 and logs "day
    // 1".
    Prefs::SetInt(ProgressKeys::kDay, day + 1);
    Log::Info("daily reward: day " + std::to_string(day + 1) + " paid " + std::to_string(kCoins[day]) + " coins");
}

}  // namespace qv
