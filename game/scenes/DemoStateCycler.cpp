/*
 * Steps through the pose states on a key press or a call to Next, with one index driving both the
 * hero's pose and the label.
 */
#include "game/scenes/DemoStateCycler.h"

#include "game/assets/HumanoidPose.h"
#include "game/assets/HumanoidPoser.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace qv {

void DemoStateCycler::Start() { Show(); }

void DemoStateCycler::Update() {
    if (Input::GetKeyDown("n")) Next();
}

void DemoStateCycler::Next() {
    // Wraps from the last state to the first; the state list must not be empty.
    m_index = (m_index + 1) % HumanoidPose::States().size();
    Show();
}

void DemoStateCycler::Show() {
    const std::string_view state = HumanoidPose::States()[m_index];
    if (HumanoidPoser* poser = hero.Get()) poser->Play(state);
    if (Text* text = label.Get())
        text->SetText("Pose: <b><color=#ffd040>" + std::string(state) + "</color></b>  (N for the next)");
}

}  // namespace qv
