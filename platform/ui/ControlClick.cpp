/*
 * Polls the control named by the Button beside it and clicks that Button on the update the control
 * goes down.
 */
#include "platform/ui/ControlClick.h"

#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"

namespace qv {

void ControlClick::Update() {
    Button* button = GetComponent<Button>();
    if (button && !button->control.empty() && TouchControls::GetButtonDown(button->control)) button->Click();
}

}  // namespace qv
