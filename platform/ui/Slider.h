#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace qv {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between minValue and maxValue that the player sets by pressing or
/// dragging along the slider's rect (volume, sensitivity, camera distance).
/// The value always reads inside the current range, even after the range changes.
class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values snap to whole numbers (halves round away from zero).
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched along the direction up to the value (the filled bar), when set.
    Ref<RectTransform> fillRect;
    /// Anchored at the value (the knob), when set.
    Ref<RectTransform> handleRect;
    /// The new value, only when it changes.
    Event<float> onValueChanged;

    float value() const;
    /// Clamped to the range (and snapped); a value that is not a number is refused and logged.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0 at minValue, 1 at maxValue; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Conform(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float m_value = 0.0f;
};

}  // namespace qv
