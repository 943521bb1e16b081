/*
 * Runs a pop-up in two steps: OnEnable shows the content and prepares the music and close button,
 * and crosson reveals the button after the delay.
 */
#include "game/menus/popuppanel.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

namespace qv {

void popuppanel::OnEnable() {
    if (GameObject* content = panel.Get()) content->SetActive(true);
    MuteAndHideCross();
    Invoke(&popuppanel::crosson, kCrossDelay);
}

void popuppanel::MuteAndHideCross() {
    if (GameObject* music = titlesound.Get()) {
        if (AudioSource* source = music->GetComponent<AudioSource>()) source->SetEnabled(false);
    }
    // Must test for the Animator as crosson does: a button switched off here comes back only
    // through the branch there that has no Animator.
    if (GameObject* button = cross.Get(); button && !button->GetComponent<Animator>()) button->SetActive(false);
}

void popuppanel::crosson() {
    GameObject* button = cross.Get();
    if (!button) return;
    if (Animator* animator = button->GetComponent<Animator>()) {
        animator->Play("cross");
    } else {
        button->SetActive(true);
    }
}

void popuppanel::crossoff() {
    if (GameObject* music = titlesound.Get()) {
        if (AudioSource* source = music->GetComponent<AudioSource>()) source->SetEnabled(true);
    }
}

}  // namespace qv
