#pragma once
#include "game/core/TimeControllerAd.h"
#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The advert break of the city: every 200 s of play (the first wait is the scene's
/// value of the countdown beside it) the break panel comes up. Ten seconds before, the
/// countdown shows on screen and an interstitial is loaded; when it reaches 0 the panel
/// shows (the flight controls hide under it while the flying hero is out) and the
/// countdown starts again at 200 s. The panel's buttons show the interstitial and bring
/// the flight controls back. Nothing happens before the wrestling intro has been won,
/// nor with the gameplay break switched off in the settings.
///
/// Sits on the object of the advert countdown (TimeControllerAd), which it drives.
class ShowGamePlayAd : public Component {
public:
    /// Seconds between two breaks after the first.
    static constexpr float kBreakEvery = 200.0f;
    /// Seconds before a break when the countdown shows and the interstitial loads.
    static constexpr float kAnnounceAt = 10.0f;

    Ref<IAdvertManager> mediation;
    /// The on-screen countdown to the break.
    Ref<GameObject> Timer_;
    /// The break panel.
    Ref<GameObject> Ad_Panel;
    /// The flying hero's controls, hidden under the panel.
    Ref<GameObject> Flying_Control;
    /// An interstitial load has been asked for the coming break.
    bool AdLoaded = false;

    void Awake() override;
    void Update() override;

    /// The panel's advert button: shows the interstitial when online.
    void Show_Inter();
    /// The panel's close: the flight controls come back if the flying hero is out.
    void Control_True();
    /// Loads the interstitial for the coming break when online.
    void Load_Inter();

private:
    TimeControllerAd* Countdown() const;
    /// True (logged once) when the break is switched off in the settings.
    bool SwitchedOff();

    bool m_saidOff = false;
};

}  // namespace qv
