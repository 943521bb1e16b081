#pragma once
#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The mode-choice screen: asks for an interstitial when it opens (with an advert
/// manager and a network), hides its mode list behind a loading panel once a mode is
/// chosen, and goes back to car selection. No click sounds.
class Qorvan_ModeSelection : public Component {
public:
    /// The list of modes.
    Ref<GameObject> Modes;
    Ref<GameObject> Loading_Panel;
    /// The advert manager, found on wake.
    Ref<IAdvertManager> mediation;

    void Awake() override;
    void Start() override;

    void ModeSelection();
    void Back();
};

}  // namespace qv
