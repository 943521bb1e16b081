#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qv {

/// The seven-day reward calendar on the main menu. Each claim pays the coins of the
/// current slot, stores the claim time ("LastRewarded", local clock ticks) and moves
/// "Day" on; the next slot is due once `secondsToWait` seconds have passed since the last
/// claim, and until then `displayText` counts down. A clock set back before the last claim
/// makes the next slot due at once. After the seventh claim nothing more is offered.
///
/// Every frame: the due test, then either the current slot is opened (highlight shown,
/// lock cover hidden, interactable) or it is closed and the countdown written.
class DailyReward : public Component {
public:
    static constexpr int kSlots = 7;
    /// Coins of each slot, by "Day" before the claim.
    static constexpr std::array<int, kSlots> kCoins = {500, 1000, 3000, 5000, 10000, 15000, 15000};
    /// Children of a slot button: its highlight mark and its lock cover.
    static constexpr int kHighlightChild = 1;
    static constexpr int kLockChild = 2;

    /// seconds between claims (the scene sets the real value)
    int secondsToWait = 10;
    bool canGetReward = true;
    /// The slots; child 1 of each is its highlight mark, child 2 its lock cover.
    std::vector<Ref<Button>> rewardButton;
    /// The reward picture shown on the confirmation panel for each slot.
    std::vector<Ref<GameObject>> Rewards;
    /// The countdown.
    Ref<Text> displayText;
    /// ticks of the last claim
    std::uint64_t lastRewarded = 0;
    /// ticks since the last claim
    std::uint64_t difference = 0;
    /// milliseconds since the last claim
    std::uint64_t milisec = 0;
    /// the wait in milliseconds
    float milisecToWait = 0.0f;
    /// seconds still to wait (negative when due)
    float secondsLeft = 0.0f;
    Ref<GameObject> DailyRewardPanel;
    /// The panel confirming a received reward.
    Ref<GameObject> Reward_Panel;
    /// Set at start, cleared when a claim becomes due; not read.
    bool flag = false;
    /// The main menu's button panel, hidden while the calendar shows.
    Ref<GameObject> MainMenu;
    /// When set, the calendar opens as the menu starts if a reward is waiting.
    bool openOnStart = false;

    void Start() override;
    void Update() override;

    /// Opens the calendar when a claim is due; otherwise closes it and shows the menu.
    void Active_Panel();
    /// The slot buttons: claims the current slot when it is due.
    void GetReward();
    bool CanGetReward();
    /// Marks the claimed slots (and the current one) with their highlight.
    void MyFun();

    /// The DAILY button: shows the calendar whether or not a claim is due, so the
    /// countdown can be read.
    void Open_Calendar();
    /// The calendar's close button.
    void Close_Calendar();

    /// "01h 02m 03s" for 3723.4 seconds: whole hours and minutes truncated, the seconds
    /// left of the minute rounded (59.6 reads "60s").
    static std::string Countdown(float seconds);
    /// A stored "LastRewarded": an unsigned decimal number, or nothing when it is not one.
    static std::optional<std::uint64_t> ParseTicks(std::string_view text);

private:
    GameObject* SlotChild(int slot, int child) const;
    void ShowSlotChild(int slot, int child, bool show) const;
};

}  // namespace qv
