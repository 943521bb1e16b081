#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace qv {

/// Base of the elements the player presses (buttons, toggles, sliders): the
/// interactable flag, the pressed state and the tint the drawing applies to the
/// target image. A selectable that cannot be used still covers what is under it:
/// pointer events stop at it and do nothing.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The image tinted by the state; empty means the Image on this object.
    Ref<Image> targetGraphic;

    /// Component enabled, interactable, and its object active in the hierarchy.
    bool IsInteractable() const;
    /// Held down by at least one pointer that went down while it was interactable.
    bool isPressed() const { return !m_pressedBy.empty(); }
    /// The image to tint: targetGraphic, else the Image on this object (may be null).
    Image* TintedImage() const;
    /// Multiply the image colour by this when drawing.
    Color CurrentTint() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

protected:
    /// True once after `pointerId` came up from a press this element held, so a
    /// click only follows a press that was not cut off (by hiding, disabling, or
    /// going down while it could not be used).
    bool TakeRelease(int pointerId);
    /// The first pointer went down on it.
    virtual void OnPressStarted() {}
    /// The last pointer holding it let go, or it was disabled or deactivated while held.
    virtual void OnPressEnded() {}

private:
    std::vector<int> m_pressedBy;
    std::vector<int> m_releasedBy;
};

}  // namespace qv
