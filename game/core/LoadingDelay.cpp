/*
 * Fills a bar over time, then shows the advert chosen by the flags and hides its own object.
 * OnEnable arms a run, LateUpdate advances and finishes it, and OnDisable clears the flags and
 * speed, so a caller has to set them again for each showing.
 */
#include "game/core/LoadingDelay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/PeerSeams.h"
#include "game/services/RewardedVideoPeers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/time/Time.h"
#include "platform/ui/Format.h"

namespace qv {

void LoadingDelay::Awake() { Time::SetTimeScale(1.0f); }

void LoadingDelay::OnEnable() {
    Time::SetTimeScale(1.0f);
    mediation = Peers::Anywhere<IAdvertManager>(this);
    once = false;
    // Written as a negated comparison so that NaN is caught along with zero and negatives; the
    // second test catches infinity.
    if (!(Loading_Time > 0.0f) || !std::isfinite(Loading_Time)) {
        Log::Warning("LoadingDelay '" + name() + "': Loading_Time " + std::to_string(Loading_Time) +
                     " would never fill the bar; using " + std::to_string(kDefaultLoadingTime) +
                     ". Set a speed above 0 in the scene.");
        Loading_Time = kDefaultLoadingTime;
    }
    if (mediation && Reachability::IsOnline() && IsRewardVideo) {
        mediation->LoadRewardedAd();
        Log::Info(std::string("Inter=") + (IsInterStitial ? "True" : "False"));
    }
}

void LoadingDelay::LateUpdate() {
    if (once) return;
    // A speed of 1 adds 0.1 a second and fills the bar in 10 seconds; a speed of 2 takes 5.
    m_fill = std::min(1.0f, m_fill + Time::deltaTime() * 0.1f * Loading_Time);
    if (Image* bar = SliderBar.Get()) bar->SetFillAmount(m_fill);
    if (Text* text = loadingText.Get()) {
        text->SetText(Format::Composite("<size=25>{0}%</size>", Format::Fixed(m_fill * 100.0f, 0)));
    }
    if (m_fill < 1.0f) return;

    if (IAdvertManager* ads = mediation.Get(); ads && Reachability::IsOnline()) {
        // The interstitial wins when both flags are set.
        if (IsInterStitial) {
            ads->ShowInterstitial();
        } else if (IsRewardVideo) {
            ads->ShowRewarded([] { PayReward(); });
        }
    } else if (IsInterStitial || IsRewardVideo) {
        Log::Info("LoadingDelay '" + name() + "': " + (ads ? "no network" : "no advert manager") + "; no advert shown");
    }
    once = true;
    // Comes after the advert choice because deactivating runs OnDisable, which clears both flags.
    gameObject()->SetActive(false);
    m_fill = 0.0f;
    if (Image* bar = SliderBar.Get()) bar->SetFillAmount(0.0f);
    if (Text* text = loadingText.Get()) text->SetText("0");
}

void LoadingDelay::OnDisable() {
    IsInterStitial = false;
    IsRewardVideo = false;
    Loading_Time = kDefaultLoadingTime;
}

void LoadingDelay::GiveReward() { PayReward(); }

// The panel may be hidden or gone by the time the video ends, so the reward does
// not go through it.
void LoadingDelay::PayReward() {
    if (IRewardedVideo* videos = Peers::Published<IRewardedVideo::ins, LoadingDelay>()) {
        videos->GiveReward();
        return;
    }
    Log::Warning("LoadingDelay: no rewarded-video dispatcher in this scene; the reward was not paid");
}

}  // namespace qv
