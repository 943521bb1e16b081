/*
 * Computes where UI elements land on screen by walking from an object up to its root canvas, or to
 * the bare screen, and building a LayoutFrame at each step back down. Frames stay in y-up units
 * until ScreenRect turns them into y-down pixels. Nothing is cached, so each query repeats the
 * walk and sees the current fields.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"

namespace qv {

Rect LayoutFrame::ScreenRect() const {
    const Vector2 a = origin + Vector2::Scale(scale, local.position());
    const Vector2 b = origin + Vector2::Scale(scale, local.position() + local.size());
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    const Vector2 lo = Vector2::Min(a, b);
    const Vector2 hi = Vector2::Max(a, b);
    return {lo.x * canvasScale, screenHeight - hi.y * canvasScale, (hi.x - lo.x) * canvasScale,
            (hi.y - lo.y) * canvasScale};
}

void RectTransform::Apply(const UiPlace& place) {
    anchorMin = place.anchorMin;
    anchorMax = place.anchorMax;
    pivot = place.pivot;
    anchoredPosition = place.anchoredPosition;
    sizeDelta = place.sizeDelta;
}

// Moves the bottom-left corner and leaves the top-right where it is. With pivot 0.5 and a change
// of 10, the size shrinks by 10 and the pivot moves by 5.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2::Scale(change, Vector2::One() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2::Scale(change, pivot);
}

Rect RectTransform::ComputeScreenRect(float screenWidth, float screenHeight) const {
    return FrameOf(*gameObject(), screenWidth, screenHeight).ScreenRect();
}

Rect RectTransform::ComputeScreenRect() const { return ComputeScreenRect(UiScreen::width(), UiScreen::height()); }

Vector2 RectTransform::ComputeSize(float screenWidth, float screenHeight) const {
    return FrameOf(*gameObject(), screenWidth, screenHeight).local.size();
}

LayoutFrame RectTransform::FrameOf(const GameObject& object, float screenWidth, float screenHeight) {
    const GameObject* parent = object.parent();
    // Only a canvas with no other canvas above it ends the walk; a nested one is laid out like an
    // ordinary child.
    if (const Canvas* canvas = object.GetComponent<Canvas>();
        canvas && (!parent || !parent->GetComponentInParent<Canvas>(true))) {
        return canvas->RootFrame(screenWidth, screenHeight);
    }
    if (parent) return ChildFrame(FrameOf(*parent, screenWidth, screenHeight), object);
    LayoutFrame screen;
    screen.local = {0.0f, 0.0f, screenWidth, screenHeight};
    screen.screenHeight = screenHeight;
    return ChildFrame(screen, object);
}

LayoutFrame RectTransform::ChildFrame(const LayoutFrame& parent, const GameObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Vector2 parentMin = parent.local.position();
    const Vector2 parentSize = parent.local.size();
    const Vector2 anchorLo = parentMin + Vector2::Scale(rt->anchorMin, parentSize);
    const Vector2 anchorHi = parentMin + Vector2::Scale(rt->anchorMax, parentSize);
    // A negative size (offsets crossing over) draws nothing rather than a mirrored rect.
    const Vector2 size = Vector2::Max((anchorHi - anchorLo) + rt->sizeDelta, Vector2::Zero());
    // With a parent spanning -100 to 100, anchors 0 and 1, pivot 0.5 and an anchoredPosition of
    // 10, the pivot lands at 10.
    const Vector2 pivotInParent = anchorLo + Vector2::Scale(anchorHi - anchorLo, rt->pivot) + rt->anchoredPosition;
    const Vector3& s = child.transform()->localScale();

    LayoutFrame frame = parent;
    frame.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    // The pivot is in parent units, so the parent's scale applies here; the element's own scale
    // affects only its contents and children.
    frame.origin = parent.origin + Vector2::Scale(parent.scale, pivotInParent);
    frame.scale = Vector2::Scale(parent.scale, {s.x, s.y});
    return frame;
}

}  // namespace qv
