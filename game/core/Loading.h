#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qv {

/// A timed loading screen: each time it is shown, its bar runs from 0% to 100% in
/// 7 s of game time and then the scene named in `loadingscene` opens. The bar is
/// for the player only; it does not follow the real loading.
class Loading : public Component {
public:
    /// Seconds from showing the screen to opening the next scene.
    static constexpr float kDuration = 7.0f;

    /// Bar from 0 to 1.
    Ref<Slider> loadingSlider;
    /// Shows the percentage, "50%".
    Ref<Text> loadingText;
    /// The scene to open.
    std::string loadingscene;
    /// The last percentage shown, without the sign.
    std::string percent;

    void OnEnable() override;
    void OnDisable() override;
    /// Opens `loadingscene` in place of the open scene.
    void LoadNextScene();

private:
    void ShowProgress(float value);

    TweenHandle m_bar;
};

}  // namespace qv
