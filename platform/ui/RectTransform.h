#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiPlace.h"

namespace qv {

class GameObject;

/// Where one element sits while the UI is laid out for one screen size: its own
/// rect and the map from its units to the canvas and on to screen pixels. The
/// desktop program walks a canvas with these to draw it.
struct LayoutFrame {
    /// Own rect in own units, y up, the pivot at the origin.
    Rect local;
    /// Where the pivot sits, in canvas units, y up from the canvas's bottom-left corner.
    Vector2 origin;
    /// Own units to canvas units (the product of the local scales up to the canvas).
    Vector2 scale = Vector2::One();
    /// Canvas units to pixels (the canvas scale factor).
    float canvasScale = 1.0f;
    /// Pixels, used to turn y up into y down.
    float screenHeight = 0.0f;

    /// The drawn rect in screen pixels, y down from the top-left.
    Rect ScreenRect() const;
    /// Pixels per own unit along x and y (negative along a mirrored axis).
    Vector2 PixelsPerUnit() const { return scale * canvasScale; }
};

/// Layout of a UI element inside its parent's rect, with the usual anchor rules:
/// anchors are fractions of the parent rect (y up, (0,0) bottom-left), the pivot a
/// fraction of the element's own rect, anchoredPosition the pivot's offset from
/// the anchor reference point (in parent units, y up), and sizeDelta the size
/// added to the distance between the anchors.
///
/// Screen rects come out in pixels with y DOWN from the window's top-left corner.
/// The parent rect is the parent RectTransform's rect; a root Canvas is the whole
/// screen divided by its scale factor. An object in between with no RectTransform
/// passes its parent's rect through. The local scale (x, y) of each element scales
/// it and its children about its pivot. The position of the Transform is not used
/// by the UI, nor its rotation, but for a plain Image, which turns by its z rotation
/// about its pivot (counter-clockwise for positive angles).
class RectTransform : public Component {
public:
    Vector2 anchorMin = UiAnchor::Center;
    Vector2 anchorMax = UiAnchor::Center;
    Vector2 pivot = UiAnchor::Center;
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    void Apply(const UiPlace& place);
    /// Bottom-left corner relative to the bottom-left anchor.
    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    /// Top-right corner relative to the top-right anchor.
    Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot); }
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    /// The drawn rect in screen pixels, y down from the top-left.
    Rect ComputeScreenRect(float screenWidth, float screenHeight) const;
    /// The same at the current UiScreen size.
    Rect ComputeScreenRect() const;
    /// Own size in own units (before scaling).
    Vector2 ComputeSize(float screenWidth, float screenHeight) const;

    /// The frame of any object under a canvas (or of one outside any canvas, laid
    /// out against the whole screen at scale 1).
    static LayoutFrame FrameOf(const GameObject& object, float screenWidth, float screenHeight);
    /// The frame of `child` inside its parent's frame.
    static LayoutFrame ChildFrame(const LayoutFrame& parent, const GameObject& child);
};

}  // namespace qv
