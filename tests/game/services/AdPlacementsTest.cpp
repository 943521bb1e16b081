/*
 * Checks when the banner, the medium rectangle and the interstitial placements ask the advert
 * manager for an advert. Each placement sits on an inactive object, and switching that object on
 * or off is what triggers a request. The fixture's Requests() gives the manager's calls so far, in
 * order, so the tests compare whole lists and notice extra calls as well as absent ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/AdPlacements.h"
#include "tests/game/services/AdvertFixture.h"

namespace qv::test {
namespace {

using AdCalls = std::vector<std::string>;

class AdPlacements : public AdvertTest {
protected:
    template <typename Placement>
    GameObject* Placed() {
        GameObject* holder = GameObject::Create("Placement");
        // Switched off before the component is added, so that the placement wakes when the test
        // first activates the object, with the manager, network and settings already arranged.
        holder->SetActive(false);
        holder->AddComponent<Placement>();
        return holder;
    }
};

TEST_F(AdPlacements, EachShowsItsFormatOnlyWithAManagerTheNetworkAndItsSwitch) {
    struct Case {
        const char* name;
        bool manager;
        bool online;
        bool switchedOn;
        AdCalls banner;
        AdCalls mrec;
        AdCalls interstitial;
    };
    const Case cases[] = {
        {"all there", true, true, true, {"ShowBannerLovin"}, {"ShowMRecAdsLovin"}, {"ShowInterstitial"}},
        {"offline", true, false, true, {}, {}, {}},
        {"switched off", true, true, false, {}, {}, {}},
        {"no manager", false, true, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameSettings::Reset();
        Reachability::Reset();
        // Each case starts from a reset engine, so the pointer is set afresh; null means no
        // manager, and Requests() is then expected to be empty.
        ads = c.manager ? Manager() : nullptr;
        if (!c.online) Offline();
        GameSettings::Get().bannerAds = c.switchedOn;
        GameSettings::Get().mrecAds = c.switchedOn;
        GameSettings::Get().interstitialAds = c.switchedOn;
        const struct {
            GameObject* holder;
            const AdCalls& expected;
        } placements[] = {{Placed<BannerAdz>(), c.banner},
                          {Placed<ShowMediumRectangle>(), c.mrec},
                          {Placed<Show_Admob_InterstitialAd>(), c.interstitial}};
        for (const auto& p : placements) {
            // Requests add up over the three placements, so the list is emptied before each one is
            // shown.
            if (ads) ads->calls.clear();
            p.holder->SetActive(true);
            EXPECT_EQ(Requests(), p.expected);
        }
    }
}

TEST_F(AdPlacements, EveryShowingAsksAgain) {
    Manager();
    GameObject* banner = Placed<BannerAdz>();
    GameObject* interstitial = Placed<Show_Admob_InterstitialAd>();
    // Two rounds of on and off: the second must add the same two requests again, in the same
    // order, and hiding must add nothing.
    for (int i = 0; i < 2; ++i) {
        banner->SetActive(true);
        banner->SetActive(false);
        interstitial->SetActive(true);
        interstitial->SetActive(false);
    }
    EXPECT_EQ(Requests(), (AdCalls{"ShowBannerLovin", "ShowInterstitial", "ShowBannerLovin", "ShowInterstitial"}));
}

// Showing depends on the network and the switch, but hiding must not: a rectangle already on
// screen would otherwise stay there after its panel closed. The first round goes offline while the
// panel is open, the second turns the switch off.
TEST_F(AdPlacements, TheMediumRectangleHidesWithItsPanelEvenOfflineOrSwitchedOff) {
    Manager();
    GameObject* panel = Placed<ShowMediumRectangle>();
    panel->SetActive(true);
    Offline();
    panel->SetActive(false);
    EXPECT_EQ(Requests(), (AdCalls{"ShowMRecAdsLovin", "HideMRecAdsLovin"}));

    Reachability::Reset();
    panel->SetActive(true);
    GameSettings::Get().mrecAds = false;
    panel->SetActive(false);
    EXPECT_EQ(Requests(), (AdCalls{"ShowMRecAdsLovin", "HideMRecAdsLovin", "ShowMRecAdsLovin", "HideMRecAdsLovin"}));
}

TEST_F(AdPlacements, TheManagerIsTheOneFoundOnWaking) {
    GameObject* banner = Placed<BannerAdz>();
    banner->SetActive(true);
    banner->SetActive(false);
    // The manager arrives after the banner's first activation; the second activation does not
    // search again.
    Manager();
    banner->SetActive(true);
    EXPECT_TRUE(Requests().empty()) << "woke without a manager, so it keeps showing nothing";
    EXPECT_TRUE(Log::Contains("no advert manager"));
}

}  // namespace
}  // namespace qv::test
