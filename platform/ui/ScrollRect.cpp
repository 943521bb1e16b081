/*
 * Turns drags, wheel steps and leftover speed into changes of the content's anchoredPosition, and
 * reads the scroll position back from the screen rects instead of storing it. Each move measures
 * with Take(), works in screen pixels and divides by pixelsPerUnit to return to canvas units.
 * Drag, wheel and inertia go through MoveContent, which ends in ClampContent, while the position
 * setters go through SetAxis. Callers note normalizedPosition() before the move and pass it to
 * ReportIfMoved afterwards, so one action raises at most one event. LateUpdate builds m_velocity
 * during a drag and spends it after the release.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UiScreen.h"

namespace qv {
namespace {
constexpr float kPositionEpsilon = 1e-5f;
constexpr float kStopSpeed = 1.0f;
}  // namespace

// The result stays invalid without a content or a view rect, or when a scale is zero. Callers must
// check valid before they divide by pixelsPerUnit.
ScrollRect::Measure ScrollRect::Take() const {
    Measure m;
    const RectTransform* c = content.Get();
    const RectTransform* v = viewport.Get() ? viewport.Get() : GetComponent<RectTransform>();
    if (!c || !v) return m;
    const float w = UiScreen::width();
    const float h = UiScreen::height();
    m.view = v->ComputeScreenRect(w, h);
    m.content = c->ComputeScreenRect(w, h);
    const GameObject* parent = c->gameObject()->parent();
    m.pixelsPerUnit = parent ? RectTransform::FrameOf(*parent, w, h).PixelsPerUnit() : Vector2::One();
    m.valid = m.pixelsPerUnit.x != 0.0f && m.pixelsPerUnit.y != 0.0f;
    return m;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Measure m = Take();
    const float hidden = Hidden(m.content.width, m.view.width);
    if (!m.valid || hidden <= 0.0f) return 0.0f;
    // With content 1000 px wide in a 400 px view, 600 px are hidden; content starting 150 px left
    // of the view reads 150 / 600 = 0.25. The clamp matters for unrestricted content dragged past
    // an end.
    return std::clamp((m.view.x - m.content.x) / hidden, 0.0f, 1.0f);
}

float ScrollRect::verticalNormalizedPosition() const {
    const Measure m = Take();
    const float hidden = Hidden(m.content.height, m.view.height);
    if (!m.valid || hidden <= 0.0f) return 0.0f;
    // Screen y grows downward: 0 is the content's bottom on the viewport's bottom.
    return std::clamp((m.content.yMax() - m.view.yMax()) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    const Vector2 before = normalizedPosition();
    SetAxis(0, position);
    ReportIfMoved(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const Vector2 before = normalizedPosition();
    SetAxis(1, position);
    ReportIfMoved(before);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const Vector2 before = normalizedPosition();
    // Both axes move before the single report, so a listener gets one event with the final pair.
    SetAxis(0, position.x);
    SetAxis(1, position.y);
    ReportIfMoved(before);
}

void ScrollRect::SetAxis(int axis, float position) {
    // std::clamp lets NaN through, and it would then stay in anchoredPosition.
    if (std::isnan(position)) return;
    const Measure m = Take();
    RectTransform* c = content.Get();
    if (!m.valid || !c) return;
    position = std::clamp(position, 0.0f, 1.0f);
    if (axis == 0) {
        const float hidden = Hidden(m.content.width, m.view.width);
        if (hidden <= 0.0f) return;
        const float wantedX = m.view.x - position * hidden;
        // Shifts by the distance between the wanted and the measured edge, so the content's
        // anchors and pivot need not be known here.
        c->anchoredPosition.x += (wantedX - m.content.x) / m.pixelsPerUnit.x;
    } else {
        const float hidden = Hidden(m.content.height, m.view.height);
        if (hidden <= 0.0f) return;
        // Inverse of the getter: 0 lines up the bottom edges, 1 adds the hidden height and so
        // lines up the top edges. The shift below is subtracted because anchoredPosition grows
        // upward.
        const float wantedY = m.view.yMax() - m.content.height + position * hidden;
        c->anchoredPosition.y -= (wantedY - m.content.y) / m.pixelsPerUnit.y;
    }
}

void ScrollRect::ReportIfMoved(Vector2 before) {
    const Vector2 after = normalizedPosition();
    // Filters out rounding noise: over 2000 hidden pixels the limit is 0.02 px.
    if (std::fabs(after.x - before.x) > kPositionEpsilon || std::fabs(after.y - before.y) > kPositionEpsilon) {
        onValueChanged.Invoke(after);
    }
}

void ScrollRect::MoveContent(Vector2 units) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Measure m = Take();
    if (!m.valid) return;
    // An axis whose content fits stays put even when unrestricted: there is nothing to reveal.
    const bool moveX = horizontal && Hidden(m.content.width, m.view.width) > 0.0f;
    const bool moveY = vertical && Hidden(m.content.height, m.view.height) > 0.0f;
    if (moveX) c->anchoredPosition.x += units.x;
    if (moveY) c->anchoredPosition.y += units.y;
    ClampContent();
}

void ScrollRect::ClampContent() {
    RectTransform* c = content.Get();
    if (movementType != ScrollMovement::Clamped || !c) return;
    const Measure m = Take();
    if (!m.valid) return;
    const float hiddenX = Hidden(m.content.width, m.view.width);
    if (hiddenX > 0.0f) {
        // The left edge may lie between "right end showing" and "left end showing". With the view
        // at 0 and 600 px hidden that is -600..0, so content at 30 goes back to 0. A value in
        // range comes back unchanged, which makes the exact comparison below reliable.
        const float x = std::clamp(m.content.x, m.view.x - hiddenX, m.view.x);
        if (x != m.content.x) {
            c->anchoredPosition.x += (x - m.content.x) / m.pixelsPerUnit.x;
            // Only the axis that hit its end loses speed; a diagonal flick carries on along the
            // other.
            m_velocity.x = 0.0f;
        }
    }
    const float hiddenY = Hidden(m.content.height, m.view.height);
    if (hiddenY > 0.0f) {
        const float y = std::clamp(m.content.y, m.view.y - hiddenY, m.view.y);
        if (y != m.content.y) {
            c->anchoredPosition.y -= (y - m.content.y) / m.pixelsPerUnit.y;
            m_velocity.y = 0.0f;
        }
    }
}

// A touch halts coasting content even if it never becomes a drag.
void ScrollRect::OnPointerDown(PointerEventData& /*data*/) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    m_dragging = true;
    // From where the finger went down, so the content follows it exactly once the drag threshold is passed.
    m_pointerStart = data.pressPosition;
    m_contentStart = c->anchoredPosition;
    m_previousPosition = c->anchoredPosition;
    m_velocity = Vector2::Zero();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!m_dragging || !c) return;
    const Measure m = Take();
    if (!m.valid) return;
    const Vector2 before = normalizedPosition();
    const Vector2 moved = data.position - m_pointerStart;
    // From the drag's start, so rounding does not pile up over a long drag. Screen y is down, units are up.
    const Vector2 wanted = m_contentStart + Vector2{moved.x / m.pixelsPerUnit.x, -moved.y / m.pixelsPerUnit.y};
    // The target counts from the start of the drag, so a finger that went 50 units past a clamped
    // end must come back those 50 before the content moves again.
    MoveContent(wanted - c->anchoredPosition);
    ReportIfMoved(before);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    m_dragging = false;
    // With inertia on, the speed LateUpdate gathered is kept and drives the coasting.
    if (!inertia) m_velocity = Vector2::Zero();
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Vector2 d = data.scrollDelta;
    // A list that moves one way only takes the wheel's other axis too: in a sideways
    // strip, wheel down reveals what is to the right.
    if (vertical && !horizontal) {
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = -d.x;
        d.x = 0.0f;
    }
    if (horizontal && !vertical) {
        // A delta of (0, -1) becomes (1, 0), and with a sensitivity of 20 the content moves 20
        // units left.
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = -d.y;
        d.y = 0.0f;
    }
    const Vector2 before = normalizedPosition();
    StopMovement();
    // Revealing what is to the right or above moves the content left or down.
    MoveContent(-d * scrollSensitivity);
    ReportIfMoved(before);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    const float dt = Time::unscaledDeltaTime();
    // dt is a divisor below; the negated test also turns away NaN.
    if (!c || !(dt > 0.0f)) return;
    if (m_dragging) {
        const Vector2 frameVelocity = (c->anchoredPosition - m_previousPosition) / dt;
        // Smooths the speed over several frames: at dt 0.02 it goes a fifth of the way to the
        // newest one. Holding still before letting go therefore drains the speed.
        m_velocity = Vector2::Lerp(m_velocity, frameVelocity, dt * 10.0f);
        m_previousPosition = c->anchoredPosition;
        return;
    }
    if (!inertia || m_velocity.SqrMagnitude() == 0.0f) return;
    const Vector2 before = normalizedPosition();
    MoveContent(m_velocity * dt);
    // The power makes the slowdown independent of frame rate: at 0.135, half a second leaves about
    // 0.37, and another half leaves 0.135.
    m_velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Repeated scaling alone would creep on for a long time, so slow motion is cut to exactly
    // zero, which the early return above tests for.
    if (m_velocity.Magnitude() < kStopSpeed) m_velocity = Vector2::Zero();
    m_previousPosition = c->anchoredPosition;
    ReportIfMoved(before);
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag.
    m_dragging = false;
    m_velocity = Vector2::Zero();
}

}  // namespace qv
