/*
 * Checks where UI elements end up on screen for given window sizes. Canvas turns a window size
 * into a scale factor, and ComputeScreenRect applies it together with the anchors, offsets, pivot
 * and scale of the element and its parents. The window size is passed in, so one hierarchy can be
 * measured at many sizes without a real window or a frame. Anchors and offsets count upwards from
 * the bottom left, while the resulting rects are x, y, width and height from the top left with y
 * pointing down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

class UiLayout : public UiTest {};

TEST_F(UiLayout, CanvasScaleMatchesWidthOrHeightInLogSpace) {
    struct Case {
        float screenW, screenH, match, expected;
    };
    // The reference is 1280 x 720. For 1920 x 720 the ratios are 1.5 and 1; blending their
    // logarithms half and half gives the square root of 1.5, about 1.225, where a plain average
    // would give 1.25.
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},
        {2560, 1440, 0.5f, 2.0f},
        {1920, 720, 0.0f, 1.5f},
        {1920, 720, 1.0f, 1.0f},
        {1920, 720, 0.5f, std::sqrt(1.5f)},
        {1280, 1440, 0.0f, 1.0f},
        {1280, 1440, 1.0f, 2.0f},
        {1280, 1440, 0.5f, std::sqrt(2.0f)},
        {1920, 720, 7.0f, 1.0f},  // match above 1 acts as 1
        {1920, 720, NAN, 1.5f},   // not a number acts as 0
        {0, 0, 0.0f, 1.0f},       // minimised window
        {-5, 720, 0.0f, 1.0f},
    };
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(c.screenW, c.screenH), c.expected, 1e-5f)
            << c.screenW << "x" << c.screenH << " match " << c.match;
    }
    canvas->referenceResolution = {0, 0};
    EXPECT_EQ(canvas->scaleFactor(1920, 1080), 1.0f) << "a zero reference resolution must not divide by zero";
    // The reference resolution is still zero here, and the constant mode takes no notice of it or
    // of the screen size.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2.0f;
    EXPECT_EQ(canvas->scaleFactor(640, 480), 2.0f);
}

TEST_F(UiLayout, AnchoredCornerFollowsTheScreenAndScaleFactor) {
    Canvas* canvas = UiFactory::Canvas("HUD");
    RectTransform* corner =
        UiFactory::Element(canvas, "Corner", UiPlace::At(UiAnchor::TopRight, {-20, -20}, {100, 50}));
    RectTransform* bottomLeft =
        UiFactory::Element(canvas, "BottomLeft", UiPlace::At(UiAnchor::BottomLeft, {10, 10}, {40, 40}));

    struct Case {
        float w, h, match;
        Rect corner, bottomLeft;
    };
    // In the first row the corner's right edge is 1280 - 20 = 1260, so x is 1160. The bottom left
    // box has its top at 720 - 10 - 40 = 670. In the third row the factor of 1.5 applies to
    // offsets and sizes alike: 1920 - 30 - 150 = 1740.
    const Case cases[] = {
        {1280, 720, 0.0f, {1160, 20, 100, 50}, {10, 670, 40, 40}},
        {2560, 1440, 0.0f, {2320, 40, 200, 100}, {20, 1340, 80, 80}},
        // Wider than the reference: matching the width scales by 1.5, matching the height keeps pixels.
        {1920, 720, 0.0f, {1740, 30, 150, 75}, {15, 645, 60, 60}},
        {1920, 720, 1.0f, {1800, 20, 100, 50}, {10, 670, 40, 40}},
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_TRUE(RectNear(corner->ComputeScreenRect(c.w, c.h), c.corner)) << c.w << "x" << c.h << " m" << c.match;
        EXPECT_TRUE(RectNear(bottomLeft->ComputeScreenRect(c.w, c.h), c.bottomLeft))
            << c.w << "x" << c.h << " m" << c.match;
    }
}

TEST_F(UiLayout, StretchedPanelsAndTheirChildren) {
    Canvas* canvas = UiFactory::Canvas("Menu");
    // The offsets are measured from the two anchors, so the right edge is 1280 - 30 = 1250 and the
    // top edge lies 40 below the top of the screen. That leaves 1240 x 660.
    RectTransform* panel = UiFactory::Panel(canvas, "Panel", {0, 0}, {1, 1}, {10, 20}, {-30, -40});
    // Both anchors lie on the top edge, so the height comes from the offsets alone: 80 units, or
    // 120 pixels at a scale of 1.5.
    RectTransform* topBar = UiFactory::Panel(canvas, "TopBar", {0, 1}, {1, 1}, {0, -80}, {0, 0});
    RectTransform* inPanel = UiFactory::Element(panel, "Badge", UiPlace::At(UiAnchor::BottomLeft, {5, 5}, {50, 50}));
    RectTransform* halfOfPanel = UiFactory::Panel(panel, "RightHalf", {0.5f, 0}, {1, 1});

    EXPECT_TRUE(RectNear(panel->ComputeScreenRect(1280, 720), {10, 40, 1240, 660}));
    EXPECT_TRUE(RectNear(panel->ComputeScreenRect(2560, 1440), {20, 80, 2480, 1320}));
    EXPECT_TRUE(RectNear(topBar->ComputeScreenRect(1280, 720), {0, 0, 1280, 80}));
    EXPECT_TRUE(RectNear(topBar->ComputeScreenRect(1920, 1080), {0, 0, 1920, 120}));
    // The panel's bottom edge is at y = 700, so the badge has its top at 700 - 5 - 50 = 645.
    EXPECT_TRUE(RectNear(inPanel->ComputeScreenRect(1280, 720), {15, 645, 50, 50}));
    EXPECT_TRUE(RectNear(halfOfPanel->ComputeScreenRect(1280, 720), {630, 40, 620, 660}));

    EXPECT_NEAR(panel->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(panel->offsetMax().y, -40, 1e-4f);
    // The top right corner moves to that of the screen, while the left edge at 10 and the bottom
    // edge at 700 stay.
    panel->SetOffsetMax({0, 0});
    EXPECT_TRUE(RectNear(panel->ComputeScreenRect(1280, 720), {10, 0, 1270, 700}))
        << "moving one corner must leave the other where it was";
}

TEST_F(UiLayout, PivotAndLocalScale) {
    Canvas* canvas = UiFactory::Canvas("HUD");
    RectTransform* box = UiFactory::Element(canvas, "Box", UiPlace::Centered({100, 50}));
    EXPECT_TRUE(RectNear(box->ComputeScreenRect(1280, 720), {590, 335, 100, 50}));
    // The pivot is the point of the box that sits on the anchor. With the bottom left corner at
    // (640, 360), the top is at 360 - 50 = 310.
    box->pivot = {0, 0};
    EXPECT_TRUE(RectNear(box->ComputeScreenRect(1280, 720), {640, 310, 100, 50}))
        << "pivot bottom-left: the rect grows right and up from the anchor";

    RectTransform* scaled = UiFactory::Element(canvas, "Scaled", UiPlace::Centered({100, 100}));
    scaled->transform()->SetLocalScale({2, 2, 1});
    RectTransform* child = UiFactory::Element(scaled, "Child", UiPlace::At(UiAnchor::TopRight, {}, {10, 10}));
    EXPECT_TRUE(RectNear(scaled->ComputeScreenRect(1280, 720), {540, 260, 200, 200}));
    // Unscaled, the child's left edge is at 680, which is 40 from the parent's pivot at 640.
    // Doubled, that is 80, so x becomes 720 and the size 20.
    EXPECT_TRUE(RectNear(child->ComputeScreenRect(1280, 720), {720, 260, 20, 20}))
        << "a parent's scale scales its children about the parent's pivot";
}

TEST_F(UiLayout, PlainObjectsPassTheirParentRectThroughAndCrossedOffsetsAreEmpty) {
    Canvas* canvas = UiFactory::Canvas("HUD");
    RectTransform* panel = UiFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {1, 1});
    // The group has no RectTransform of its own, so the filler is laid out against the panel's
    // rect.
    GameObject* group = GameObject::Create("Group", panel->transform());
    RectTransform* filler = UiFactory::Element(group, "Filler", UiPlace::Fill());
    EXPECT_TRUE(RectNear(filler->ComputeScreenRect(1280, 720), panel->ComputeScreenRect(1280, 720)));

    // The minimum lies beyond the maximum: 10 - 50 would be a width of -40. The size has to stop
    // at zero, so no rect with a negative size comes out.
    RectTransform* crossed = UiFactory::Panel(canvas, "Crossed", {0, 0}, {0, 0}, {50, 50}, {10, 10});
    const Rect r = crossed->ComputeScreenRect(1280, 720);
    EXPECT_EQ(r.width, 0.0f);
    EXPECT_EQ(r.height, 0.0f);
}

}  // namespace
}  // namespace qv
