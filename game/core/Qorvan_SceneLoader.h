#pragma once
#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The video splash: plays `Video` for `time` seconds, or until the player presses
/// skip on the bottom bar (which appears after 10 s), then swaps in the `Loading`
/// screen, which opens the next scene. The switch happens once either way.
class Qorvan_SceneLoader : public Component {
public:
    /// Seconds before the bottom bar with the skip button appears.
    static constexpr float kDownBarDelay = 10.0f;

    /// The splash video.
    Ref<GameObject> Video;
    /// The loading screen shown after the video.
    Ref<GameObject> Loading;
    /// Bottom bar holding the skip button.
    Ref<GameObject> Down_Bar;
    /// Seconds of video before the loading screen replaces it.
    float time = 0.0f;
    /// The advert manager, found when the splash wakes; empty means no adverts.
    Ref<IAdvertManager> mediation;

    void Awake() override;
    void Start() override;
    /// Swaps the video for the loading screen, unless that already happened.
    void Scene_Loader();
    /// Bound to the skip button.
    void Skip_Button();
    void Down_Bar_Active();
};

}  // namespace qv
