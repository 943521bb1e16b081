/*
 * Turns game calls into analytics events by picking or building a name and handing it to the
 * static AnalyticsSdk within the same call. Names that depend on a level, mode or item come from
 * static helpers, which need no live logger, and the matching log methods send exactly what those
 * helpers return. The only state is the Instance handle set in Awake.
 */
#include "game/services/GAnalytics.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AnalyticsSdk.h"

namespace qv {

Ref<GAnalytics> GAnalytics::Instance;

// A later logger also survives scene loads, but it takes over Instance only if the earlier one is
// gone by the time it wakes.
void GAnalytics::Awake() {
    if (!Instance.Get()) Instance = Ref<GAnalytics>(this);
    DontDestroyOnLoad(gameObject());
}

void GAnalytics::LogEvent(const std::string& Message) { AnalyticsSdk::LogEvent(Message); }

void GAnalytics::OpenGarageEventLog() { AnalyticsSdk::LogEvent("OpenGarage"); }

void GAnalytics::OpenShopEventLog() { AnalyticsSdk::LogEvent("OpenShop"); }

// Mode and level are joined without a separator: mode "City" and level 3 give
// "LevelStarted_GameMode_City3".
std::string GAnalytics::LevelStartedName(int LevelNumber, const std::string& GameMode) {
    return "LevelStarted_GameMode_" + GameMode + std::to_string(LevelNumber);
}

// "_MS_" followed by "_Successfull" gives two underscores; the reports expect exactly that.
std::string GAnalytics::LevelCompletedName(const std::string& GameMode, int LevelNumber, bool IsMissionSuccessful) {
    // Mode "City", level 3 and a success give "LC_City3_MS__Successfull".
    return "LC_" + GameMode + std::to_string(LevelNumber) + "_MS_" + (IsMissionSuccessful ? "_Successfull" : "_Failed");
}

std::string GAnalytics::ItemPurchaseName(const std::string& ItemName) { return "ItemPurchased_Name" + ItemName; }

void GAnalytics::MissionOrLevelStartedEventLog(int LevelNumber, const std::string& GameMode) {
    AnalyticsSdk::LogEvent(LevelStartedName(LevelNumber, GameMode));
}

void GAnalytics::MissionOrLevelCompletedEventLog(const std::string& GameMode, int LevelNumber, int /*LevelScore*/,
                                                 bool IsMissionSuccessful) {
    AnalyticsSdk::LogEvent(LevelCompletedName(GameMode, LevelNumber, IsMissionSuccessful));
}

void GAnalytics::ItemPurchaseEventLog(const std::string& ItemName, int /*ItemPrice*/) {
    AnalyticsSdk::LogEvent(ItemPurchaseName(ItemName));
}

void GAnalytics::PauseEventLog() { AnalyticsSdk::LogEvent("GamePaused"); }

void GAnalytics::BackToMenuFromMissionResultEventLog() { AnalyticsSdk::LogEvent("BackToMenuFromMission"); }

void GAnalytics::NextFromMissionResultEventLog() { AnalyticsSdk::LogEvent("NextMissionFromGameOver"); }

void GAnalytics::BackToMenuFromPauseEventLog() {}

void GAnalytics::InitializeGameAnalytics() {}

void GAnalytics::LogResourceEvent(bool /*isAdd*/, int /*Ammount*/, const std::string& /*ItemType*/) {}

}  // namespace qv
