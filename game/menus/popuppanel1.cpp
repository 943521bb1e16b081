/*
 * Chains two delays: OnEnable starts the loading phase, and laodwaiting swaps the panels and only
 * then starts the wait for crosson, so the button comes 5 + 3 = 8 s after showing.
 */
#include "game/menus/popuppanel1.h"

namespace qv {

void popuppanel1::OnEnable() {
    if (GameObject* o = loading.Get()) o->SetActive(true);
    if (GameObject* o = mainpanel.Get()) o->SetActive(false);
    MuteAndHideCross();
    Invoke(&popuppanel1::laodwaiting, kLoadingDelay);
}

void popuppanel1::OnDisable() {
    if (GameObject* o = mainpanel.Get()) o->SetActive(false);
}

void popuppanel1::laodwaiting() {
    if (GameObject* o = loading.Get()) o->SetActive(false);
    if (GameObject* o = mainpanel.Get()) o->SetActive(true);
    if (GameObject* o = panel.Get()) o->SetActive(true);
    Invoke(&popuppanel1::crosson, kCrossDelay);
}

}  // namespace qv
