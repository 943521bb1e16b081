#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

/// The game's analytics logger: one operation per kind of player action, each sending
/// one plain event (no parameters) to the analytics service at once, with no queue and
/// no online test. It lives on the first scene and survives every scene change; screens
/// may bind its operations to buttons. The event names are part of the reports the
/// game's dashboards read, so they stay exactly as they are, spelling included.
class GAnalytics : public Component {
public:
    /// The first logger that woke.
    static Ref<GAnalytics> Instance;

    void Awake() override;

    /// Sends `Message` as the event name.
    void LogEvent(const std::string& Message);
    /// "OpenGarage".
    void OpenGarageEventLog();
    /// "OpenShop".
    void OpenShopEventLog();
    /// "LevelStarted_GameMode_" + mode + level.
    void MissionOrLevelStartedEventLog(int LevelNumber, const std::string& GameMode);
    /// "LC_" + mode + level + "_MS_" + "_Successfull" or "_Failed"; the score is not sent.
    void MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber, int LevelScore,
                                         bool IsMissionSuccessful);
    /// "ItemPurchased_Name" + item; the price is not sent.
    void ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice);
    /// "GamePaused".
    void PauseEventLog();
    /// "BackToMenuFromMission".
    void BackToMenuFromMissionResultEventLog();
    /// "NextMissionFromGameOver".
    void NextFromMissionResultEventLog();
    /// These three send nothing.
    void BackToMenuFromPauseEventLog();
    void InitializeGameAnalytics();
    void LogResourceEvent(bool isAdd, int Ammount, const std::string& ItemType);

    /// The event names, for the operations above and for tests.
    static std::string LevelStartedName(int LevelNumber, const std::string& GameMode);
    static std::string LevelCompletedName(const std::string& GameMode, int LevelNumber, bool IsMissionSuccessful);
    static std::string ItemPurchaseName(const std::string& ItemName);
};

}  // namespace qv
