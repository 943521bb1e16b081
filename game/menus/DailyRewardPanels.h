#pragma once

namespace qv {

class Canvas;
class DailyReward;
class GameObject;

/// The main menu's reward calendar: seven day slots with their highlight and lock, the
/// countdown to the next one, a close button, and the panel that confirms a claim.
class DailyRewardPanels {
public:
    /// Seconds between two claims: one a day.
    static constexpr int kSecondsToWait = 24 * 60 * 60;

    /// Builds "Daily_Reward_Panel" and "Reward_Panel" on `canvas` and the DailyReward on
    /// `owner`, which hides `mainMenu` while the calendar shows and opens it when the menu
    /// opens with a reward waiting.
    static DailyReward* Build(Canvas* canvas, GameObject* owner, GameObject* mainMenu);
};

}  // namespace qv
