#pragma once
#include "platform/math/Vector2.h"

namespace qv {

/// Named anchor points of a parent rect (y up: (0,1) is the top-left corner).
struct UiAnchor {
    static constexpr Vector2 TopLeft{0.0f, 1.0f};
    static constexpr Vector2 Top{0.5f, 1.0f};
    static constexpr Vector2 TopRight{1.0f, 1.0f};
    static constexpr Vector2 Left{0.0f, 0.5f};
    static constexpr Vector2 Center{0.5f, 0.5f};
    static constexpr Vector2 Right{1.0f, 0.5f};
    static constexpr Vector2 BottomLeft{0.0f, 0.0f};
    static constexpr Vector2 Bottom{0.5f, 0.0f};
    static constexpr Vector2 BottomRight{1.0f, 0.0f};
};

/// A complete RectTransform placement, for building screens in a line each:
/// `UiPlace::At(UiAnchor::TopRight, {-20, -20}, {120, 60})`. Offsets and
/// positions are in canvas units (reference-resolution pixels), y up.
struct UiPlace {
    Vector2 anchorMin = UiAnchor::Center;
    Vector2 anchorMax = UiAnchor::Center;
    Vector2 pivot = UiAnchor::Center;
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Covers the parent, shrunk by `inset` on every side.
    static constexpr UiPlace Fill(float inset = 0.0f) {
        return Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {inset, inset}, {-inset, -inset});
    }
    /// Spans the anchor box; offsetMin moves the bottom-left corner, offsetMax the top-right one.
    static constexpr UiPlace Stretch(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {},
                                     Vector2 offsetMax = {}) {
        UiPlace p;
        p.anchorMin = anchorMin;
        p.anchorMax = anchorMax;
        p.pivot = UiAnchor::Center;
        p.sizeDelta = offsetMax - offsetMin;
        p.anchoredPosition = (offsetMin + offsetMax) * 0.5f;
        return p;
    }
    /// A fixed `size` whose own `anchor` point sits on the parent's `anchor` point,
    /// moved by `position`: At(UiAnchor::TopLeft, {10, -10}, {200, 50}) hugs the
    /// top-left corner with a 10-unit margin.
    static constexpr UiPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        UiPlace p;
        p.anchorMin = anchor;
        p.anchorMax = anchor;
        p.pivot = anchor;
        p.anchoredPosition = position;
        p.sizeDelta = size;
        return p;
    }
    /// A fixed `size` centred on the parent's centre, moved by `position`.
    static constexpr UiPlace Centered(Vector2 size, Vector2 position = {}) {
        return At(UiAnchor::Center, position, size);
    }
    /// The same placement turning about another pivot (the anchored position is kept).
    constexpr UiPlace WithPivot(Vector2 newPivot) const {
        UiPlace p = *this;
        p.pivot = newPivot;
        return p;
    }
};

}  // namespace qv
