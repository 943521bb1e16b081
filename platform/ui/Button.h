#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace qv {

/// An on-screen button. A click (down and up over it) runs onClick; holding it
/// also drives onPointerDown / onPointerUp, for pedals and fire buttons that act
/// while held.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    /// The first pointer went down on it while interactable.
    Event<> onPointerDown;
    /// The last pointer holding it came up, wherever it is now; also when the
    /// button is disabled or hidden while held.
    Event<> onPointerUp;
    /// The named control this button presses or stands for ("combo", "Pause"); empty for
    /// plain buttons. A player at a keyboard or a gamepad sees its key beside the label.
    std::string control;

    /// The key or pad button to show beside the label now (ControlHints), "" for none.
    std::string hint() const;

    /// Runs the click listeners when IsInteractable(); returns whether it did.
    bool Click();
    /// `held(true)` on press, `held(false)` on release.
    void BindHold(std::function<void(bool)> held);
    /// `value(pressedValue)` on press, `value(releasedValue)` on release (pedals: 1 and 0).
    void BindHold(std::function<void(float)> value, float pressedValue, float releasedValue = 0.0f);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnPressStarted() override { onPointerDown.Invoke(); }
    void OnPressEnded() override { onPointerUp.Invoke(); }
};

}  // namespace qv
