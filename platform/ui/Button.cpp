/*
 * Runs the click listeners while the button is interactable and feeds hold callbacks from its
 * press and release events.
 */
#include "platform/ui/Button.h"

#include "platform/input/ControlHints.h"

namespace qv {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

std::string Button::hint() const { return control.empty() ? std::string() : ControlHints::For(control); }

void Button::BindHold(std::function<void(bool)> held) {
    // Each listener holds its own copy of the callback, so state stored inside it isn't shared
    // between press and release.
    onPointerDown += [held] { held(true); };
    onPointerUp += [held] { held(false); };
}

void Button::BindHold(std::function<void(float)> value, float pressedValue, float releasedValue) {
    onPointerDown += [value, pressedValue] { value(pressedValue); };
    onPointerUp += [value, releasedValue] { value(releasedValue); };
}

void Button::OnPointerClick(PointerEventData& data) {
    // Even when TakeRelease returns true, Click still does nothing unless IsInteractable() holds.
    if (TakeRelease(data.pointerId)) Click();
}

}  // namespace qv
