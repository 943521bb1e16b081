#pragma once
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// The advert manager stand-in, recording also the requests the placements make.
class PlacementAdverts : public FakeAdvertManager {
public:
    void LoadInterstitial() override { calls.emplace_back("LoadInterstitial"); }
    void ShowBannerLovin() override { calls.emplace_back("ShowBannerLovin"); }
    void ShowMRecAdsLovin() override { calls.emplace_back("ShowMRecAdsLovin"); }
    void HideMRecAdsLovin() override { calls.emplace_back("HideMRecAdsLovin"); }
};

/// A fresh world with the settings' defaults, an in-memory store and the network up.
/// `Manager()` puts the advert manager where the real one lives: in the scene that
/// survives every load, before the screens wake.
class AdvertTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        GameSettings::Reset();
        Log::SetEcho(false);
        Notices::Clear();
    }
    void TearDown() override {
        GameSettings::Reset();
        Reachability::Reset();
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    PlacementAdverts* Manager() {
        GameObject* holder = GameObject::Create("AdsManager");
        Engine::Get().DontDestroyOnLoad(holder);
        ads = holder->AddComponent<PlacementAdverts>();
        return ads;
    }
    std::vector<std::string> Requests() const { return ads ? ads->calls : std::vector<std::string>{}; }
    static void Offline() { Reachability::Set(NetworkReachability::NotReachable); }

    PlacementAdverts* ads = nullptr;
};

}  // namespace qv::test
