/*
 * Runs a tween for the bar and a timer for the scene change side by side, both lasting kDuration.
 * The scene change hangs on the timer, not on the bar.
 */
#include "game/core/Loading.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Format.h"

namespace qv {

void Loading::OnEnable() {
    if (Slider* slider = loadingSlider.Get()) slider->SetValue(0.0f);
    ShowProgress(0.0f);
    m_bar.Kill();
    m_bar = Tween::Value(0.0f, 1.0f, kDuration, [this](float value) {
                if (Slider* slider = loadingSlider.Get()) {
                    slider->SetValue(value);
                    // Reads the value back so the text matches what the slider actually holds.
                    value = slider->value();
                }
                ShowProgress(value);
            }).SetTarget(gameObject());
    Invoke(&Loading::LoadNextScene, kDuration);
}

// A hidden screen stops its bar; showing it again starts the bar afresh.
void Loading::OnDisable() { m_bar.Kill(); }

void Loading::LoadNextScene() {
    // Drops a pending timer when this is called directly, so it cannot open the scene a second
    // time.
    CancelInvoke(&Loading::LoadNextScene);
    SceneManager::LoadScene(loadingscene);
}

void Loading::ShowProgress(float value) {
    percent = Format::Fixed(value * 100.0f, 0);
    if (Text* text = loadingText.Get()) text->SetText(Format::Composite("{0}%", percent));
}

}  // namespace qv
