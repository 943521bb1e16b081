/*
 * Converts between RGB and hue, saturation and brightness, and lets a pointer pick a colour from a
 * square and a bar. A press fixes which part is held and by which pointer; drags from that pointer
 * then go through Pick, which maps the position through a freshly computed Layout. Every change,
 * from pointer or setter, ends in Set, which stores the state and decides whether listeners hear
 * of it. Hue and saturation are kept as picked state because black and greys cannot give them back
 * from RGB.
 */
#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/RectTransform.h"

namespace qv {

// Hue comes from which channel is largest plus the signed difference of the other two, in sixths
// of the circle. For (1, 0, 0.5), red leads, so h = (0 - 0.5) / 1 = -0.5, then -0.083, wrapped to
// 0.917.
Hsv Hsv::FromColor(Color c) {
    const float r = std::clamp(c.r, 0.0f, 1.0f);
    const float g = std::clamp(c.g, 0.0f, 1.0f);
    const float b = std::clamp(c.b, 0.0f, 1.0f);
    const float hi = std::max({r, g, b});
    const float lo = std::min({r, g, b});
    const float span = hi - lo;
    Hsv out;
    out.v = hi;
    out.s = hi > 0.0f ? span / hi : 0.0f;
    // A grey has no hue: h stays 0 and the divisions by span below are avoided.
    if (span <= 0.0f) return out;
    float h = 0.0f;
    if (hi == r)
        h = (g - b) / span;
    else if (hi == g)
        h = 2.0f + (b - r) / span;
    else
        h = 4.0f + (r - g) / span;
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
    out.h = h;
    return out;
}

Color Hsv::ToColor(float alpha) const {
    const float hue = std::clamp(h, 0.0f, 1.0f) * 6.0f;
    const float sat = std::clamp(s, 0.0f, 1.0f);
    const float val = std::clamp(v, 0.0f, 1.0f);
    // The pure hue, then washed towards white by 1 - saturation and darkened by brightness.
    auto channel = [hue](float offset) {
        // channel gives how much of a primary is missing at this hue. At hue 0 the offsets 5, 3
        // and 1 give 0, 1 and 1, so pr, pg, pb are 1, 0, 0: red. The fmod makes hue 1 the same
        // red.
        const float k = std::fmod(offset + hue, 6.0f);
        return std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    const float pr = 1.0f - channel(5.0f), pg = 1.0f - channel(3.0f), pb = 1.0f - channel(1.0f);
    return {val * (1.0f - sat + sat * pr), val * (1.0f - sat + sat * pg), val * (1.0f - sat + sat * pb), alpha};
}

// At width 200 the bar takes 28 and the gap 10, leaving a square 162 wide and a bar starting at
// 172. A point in the gap belongs to neither part.
ColorPicker::Layout ColorPicker::Layout::Of(const Rect& rect) {
    Layout layout;
    const float bar = rect.width * kBarShare;
    const float gap = rect.width * kGapShare;
    layout.square = {rect.x, rect.y, std::max(0.0f, rect.width - bar - gap), rect.height};
    layout.bar = {rect.xMax() - bar, rect.y, bar, rect.height};
    return layout;
}

ColorPicker::Part ColorPicker::Layout::PartAt(Vector2 point) const {
    if (square.Contains(point)) return Part::Square;
    if (bar.Contains(point)) return Part::Bar;
    return Part::None;
}

void ColorPicker::Layout::SquareAt(Vector2 point, float& hue, float& saturation) const {
    // A square without width or height gives 0 instead of dividing by zero.
    hue = square.width > 0.0f ? std::clamp((point.x - square.x) / square.width, 0.0f, 1.0f) : 0.0f;
    // Screen y grows downward: the top row is fully saturated.
    saturation = square.height > 0.0f ? std::clamp(1.0f - (point.y - square.y) / square.height, 0.0f, 1.0f) : 0.0f;
}

float ColorPicker::Layout::BarAt(Vector2 point) const {
    return bar.height > 0.0f ? std::clamp(1.0f - (point.y - bar.y) / bar.height, 0.0f, 1.0f) : 0.0f;
}

// Inverse of SquareAt, with the same flip of y, so a marker lands where its colour was picked.
Vector2 ColorPicker::Layout::SquarePoint(float hue, float saturation) const {
    return {square.x + std::clamp(hue, 0.0f, 1.0f) * square.width,
            square.y + (1.0f - std::clamp(saturation, 0.0f, 1.0f)) * square.height};
}

float ColorPicker::Layout::BarY(float brightness) const {
    return bar.y + (1.0f - std::clamp(brightness, 0.0f, 1.0f)) * bar.height;
}

void ColorPicker::SetColor(Color c) {
    if (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a)) {
        Log::Warning("ColorPicker '" + name() + "': colour is not a number; kept the picked one");
        return;
    }
    Hsv next = Hsv::FromColor(c);
    // RGB cannot tell the hue of a grey or black, so the current one stays.
    if (next.s <= 0.0f || next.v <= 0.0f) next.h = m_hsv.h;
    // Black loses its saturation too; keeping it lets the brightness bar bring the same colour
    // back.
    if (next.v <= 0.0f) next.s = m_hsv.s;
    Set(next, std::clamp(c.a, 0.0f, 1.0f), true);
}

void ColorPicker::SetColorWithoutNotify(Color c) {
    if (std::isnan(c.r) || std::isnan(c.g) || std::isnan(c.b) || std::isnan(c.a)) return;
    Hsv next = Hsv::FromColor(c);
    if (next.s <= 0.0f || next.v <= 0.0f) next.h = m_hsv.h;
    if (next.v <= 0.0f) next.s = m_hsv.s;
    Set(next, std::clamp(c.a, 0.0f, 1.0f), false);
}

// Takes hue and saturation as given, even for greys, and leaves alpha alone. NaN is turned away
// first because clamp would let it through.
void ColorPicker::SetHsv(Hsv hsv) {
    if (std::isnan(hsv.h) || std::isnan(hsv.s) || std::isnan(hsv.v)) return;
    Set({std::clamp(hsv.h, 0.0f, 1.0f), std::clamp(hsv.s, 0.0f, 1.0f), std::clamp(hsv.v, 0.0f, 1.0f)}, m_alpha, true);
}

void ColorPicker::Set(Hsv hsv, float alpha, bool notify) {
    const Color32 before = color().ToColor32();
    m_hsv = hsv;
    m_alpha = alpha;
    // The state is stored before this, so a listener reading the picker sees the new colour.
    // Comparing as Color32 keeps quiet when the visible colour stays the same, such as a hue
    // change at brightness 0.
    if (notify && color().ToColor32() != before) onColorChanged.Invoke(color());
}

void ColorPicker::OnPointerDown(PointerEventData& data) {
    // While one pointer holds a part, a second press is ignored and cannot take over the drag.
    if (!isActiveAndEnabled() || m_held != Part::None) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Layout layout = Layout::Of(rt->ComputeScreenRect(data.screenSize.x, data.screenSize.y));
    m_held = layout.PartAt(data.position);
    if (m_held == Part::None) return;
    m_pointer = data.pointerId;
    // Outlasts the release, so a screen that polls later still sees a short press, until
    // ClearPressFlag.
    m_pressFlag = true;
    Pick(data);
}

void ColorPicker::OnDrag(PointerEventData& data) {
    if (m_held != Part::None && data.pointerId == m_pointer) Pick(data);
}

void ColorPicker::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == m_pointer) m_held = Part::None;
}

// Drops the hold, so a press cut short by disabling does not block the next one.
void ColorPicker::OnDisable() { m_held = Part::None; }

void ColorPicker::Pick(const PointerEventData& data) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Layout layout = Layout::Of(rt->ComputeScreenRect(data.screenSize.x, data.screenSize.y));
    Hsv next = m_hsv;
    // Goes by the held part, not by what lies under the pointer: a drag that leaves the part keeps
    // working, clamped to its edge.
    if (m_held == Part::Square) {
        layout.SquareAt(data.position, next.h, next.s);
    } else if (m_held == Part::Bar) {
        next.v = layout.BarAt(data.position);
    }
    Set(next, m_alpha, true);
}

}  // namespace qv
