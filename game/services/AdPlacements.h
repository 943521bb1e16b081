#pragma once
#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// The simple advert placements: each sits on a screen or panel and asks the advert
/// manager for its format when its object is shown. Each finds the manager when it
/// wakes; with no manager, no network or its placement switched off in the settings
/// it shows nothing.
namespace qv {

/// Shows the banner whenever its object is enabled.
class BannerAdz : public Component {
public:
    Ref<IAdvertManager> mediation;

    void Awake() override;
    void OnEnable() override;
};

/// Shows the medium rectangle while its object is enabled and hides it when the
/// object is disabled (hiding needs no network).
class ShowMediumRectangle : public Component {
public:
    Ref<IAdvertManager> mediation;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Shows an interstitial whenever its object is enabled.
class Show_Admob_InterstitialAd : public Component {
public:
    Ref<IAdvertManager> mediation;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace qv
