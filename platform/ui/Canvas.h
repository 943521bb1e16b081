#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace qv {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// The root of a UI tree and how it scales with the window.
///
/// With ScaleWithScreenSize the canvas is laid out in reference-resolution units:
/// the scale factor blends, in log space, between matching the screen width
/// (match 0) and the screen height (match 1), so 0.5 is the geometric mean of the
/// two ratios. Screen-space canvases are drawn by sortingOrder (higher on top;
/// equal orders in scene order); a canvas under another canvas is laid out and
/// drawn as an ordinary element of its root canvas. A world-space canvas is a rect
/// of its RectTransform's size (or the reference resolution) in its own plane; it
/// is drawn in the world and does not take pointer events.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Units the layout is written in; 1280x720 unless set.
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// 0 scales with the width, 1 with the height, in between blends (clamped to 0..1).
    float matchWidthOrHeight = 0.0f;
    /// Pixels per unit under ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    /// Pixels per canvas unit on a screen of this size; 1 for sizes or settings that make no sense.
    float scaleFactor(float screenWidth, float screenHeight) const;
    /// True when no canvas sits above this one.
    bool isRootCanvas() const;
    /// The frame of the whole canvas: the screen in canvas units (world space: its own rect).
    LayoutFrame RootFrame(float screenWidth, float screenHeight) const;

    /// Enabled root canvases on active objects, back to front.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace qv
