#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace qv {

enum class ScrollMovement { Unrestricted, Clamped };

/// A scroll view: dragging moves `content` inside the viewport (the store's
/// item strip, a mission list). Normalised positions are 0..1 over the part of
/// the content that does not fit: horizontal 0 shows the left end, vertical 0
/// the bottom end. An axis whose content fits the viewport does not move and
/// reads 0. Positions are measured at the current UiScreen size.
///
/// After a drag the content keeps its speed (inertia) and slows down by
/// decelerationRate per second of real time, stopping at the ends when clamped.
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    /// The visible window; empty means this element's own rect.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    /// Share of the speed left after one second.
    float decelerationRate = 0.135f;
    /// Canvas units moved per line of mouse wheel.
    float scrollSensitivity = 20.0f;
    /// The normalised position (horizontal, vertical) after it changed.
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    /// Clamped to 0..1; moves the content. Values that are not numbers are ignored.
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    void SetNormalizedPosition(Vector2 position);
    /// Content speed in canvas units per second.
    Vector2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = Vector2::Zero(); }
    bool isDragging() const { return m_dragging; }

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Measure {
        Rect view;
        Rect content;
        /// Pixels per content unit (the content's parent frame).
        Vector2 pixelsPerUnit;
        bool valid = false;
    };
    Measure Take() const;
    static float Hidden(float contentSize, float viewSize) { return contentSize - viewSize; }
    /// Moves the content by `units` (canvas units, y up) on the axes that may move, then clamps.
    void MoveContent(Vector2 units);
    void ClampContent();
    void SetAxis(int axis, float position);
    void ReportIfMoved(Vector2 before);

    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    Vector2 m_velocity;
};

}  // namespace qv
