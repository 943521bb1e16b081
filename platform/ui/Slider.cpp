/*
 * Keeps a number within a range and shows it by moving anchors. The setters, and pointer positions
 * that SetFromPointer turns into a 0..1 share, end in Set, which conforms the value, updates the
 * visuals and then notifies. Reads conform m_value again, because the public range fields can
 * change after it was stored.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace qv {

float Slider::Conform(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, hence the second clamp: in 0.5..3.5, a value of 3.5 rounds to
    // 4 and comes back to 3.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::value() const { return Conform(m_value); }

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + name() + "': value is not a number; kept " + std::to_string(value()));
        return;
    }
    // Compares with what readers saw, not the raw m_value: if 8 is stored and the maximum drops to
    // 5, setting 5 raises no event.
    const float before = value();
    m_value = Conform(v);
    UpdateVisuals();
    if (notify && m_value != before) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    // Also works for a reversed range: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) {
        Set(t, true);
        return;
    }
    Set(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data);
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ComputeScreenRect(data.screenSize.x, data.screenSize.y);
    const bool alongX = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = alongX ? r.width : r.height;
    if (!(length > 0.0f)) return;
    float t = alongX ? (data.position.x - r.x) / length : (data.position.y - r.y) / length;
    // Screen y grows downward, so bottom-to-top runs against it.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool alongX = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // Anchor y grows upward, unlike screen y, so TopToBottom is the reversed vertical direction
    // here, while SetFromPointer flips BottomToTop.
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = alongX ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = reversed ? 1.0f - t : t;
        handle->anchorMax[axis] = handle->anchorMin[axis];
    }
}

}  // namespace qv
