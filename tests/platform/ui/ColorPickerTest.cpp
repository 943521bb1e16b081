#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

constexpr float kW = 1280.0f;
constexpr float kH = 720.0f;

TEST(HsvColour, RoundTripsAndKnownColours) {
    struct Case {
        Color rgb;
        Hsv hsv;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0.0f, 1.0f, 1.0f}},
        {{0, 1, 0}, {1.0f / 3.0f, 1.0f, 1.0f}},
        {{0, 0, 1}, {2.0f / 3.0f, 1.0f, 1.0f}},
        {{1, 1, 0}, {1.0f / 6.0f, 1.0f, 1.0f}},
        {{1, 0, 1}, {5.0f / 6.0f, 1.0f, 1.0f}},
        {{0.5f, 0.5f, 0.5f}, {0.0f, 0.0f, 0.5f}},
        {{0.5f, 0.25f, 0.25f}, {0.0f, 0.5f, 0.5f}},
        {{0, 0, 0}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Hsv got = Hsv::FromColor(c.rgb);
        EXPECT_NEAR(got.h, c.hsv.h, 1e-4f);
        EXPECT_NEAR(got.s, c.hsv.s, 1e-4f);
        EXPECT_NEAR(got.v, c.hsv.v, 1e-4f);
        const Color back = c.hsv.ToColor();
        EXPECT_NEAR(back.r, c.rgb.r, 1e-4f);
        EXPECT_NEAR(back.g, c.rgb.g, 1e-4f);
        EXPECT_NEAR(back.b, c.rgb.b, 1e-4f);
    }
    // Out-of-range channels clamp instead of giving hues outside the wheel.
    const Hsv hot = Hsv::FromColor({2.0f, -1.0f, 0.0f});
    EXPECT_NEAR(hot.h, 0.0f, 1e-5f);
    EXPECT_NEAR(hot.v, 1.0f, 1e-5f);
}

TEST(ColorPickerLayout, PointsMapToHueSaturationBrightnessAndBack) {
    // Square x 100..381, bar x 395..451 (0.14 and 0.05 of 400 wide), y 50..250.
    const ColorPicker::Layout layout = ColorPicker::Layout::Of({100, 50, 400, 200});
    EXPECT_NEAR(layout.square.width, 400.0f * (1.0f - ColorPicker::kBarShare - ColorPicker::kGapShare), 1e-3f);
    EXPECT_NEAR(layout.bar.x + layout.bar.width, 500.0f, 1e-3f);
    EXPECT_EQ(layout.PartAt({101, 60}), ColorPicker::Part::Square);
    EXPECT_EQ(layout.PartAt({layout.bar.x + 1, 60}), ColorPicker::Part::Bar);
    EXPECT_EQ(layout.PartAt({layout.square.xMax() + 1, 60}), ColorPicker::Part::None);
    EXPECT_EQ(layout.PartAt({50, 60}), ColorPicker::Part::None);

    float h = -1, s = -1;
    layout.SquareAt(layout.SquarePoint(0.25f, 0.75f), h, s);
    EXPECT_NEAR(h, 0.25f, 1e-4f);
    EXPECT_NEAR(s, 0.75f, 1e-4f);
    EXPECT_NEAR(layout.BarAt({0.0f, layout.BarY(0.3f)}), 0.3f, 1e-4f);
    // Top row full saturation and brightness, bottom none.
    layout.SquareAt({100, 50}, h, s);
    EXPECT_NEAR(s, 1.0f, 1e-4f);
    EXPECT_NEAR(layout.BarAt({0, 250}), 0.0f, 1e-4f);
    // Points beyond the parts clamp onto their edges.
    layout.SquareAt({-1000, 9999}, h, s);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    layout.SquareAt({9999, -1000}, h, s);
    EXPECT_EQ(h, 1.0f);
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(layout.BarAt({0, -500}), 1.0f);
    // A collapsed rect gives zeros, never not-a-number.
    const ColorPicker::Layout empty = ColorPicker::Layout::Of({0, 0, 0, 0});
    empty.SquareAt({5, 5}, h, s);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(empty.BarAt({5, 5}), 0.0f);
}

class UiColorPicker : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = UiFactory::Canvas("Paint");
        // 400 x 200 centred: x 440..840, y 260..460 on 1280x720.
        picker = UiFactory::ColorPicker(canvas, "Picker", UiPlace::Centered({400, 200}), Color::Red());
        picker->onColorChanged += [this](Color c) { changes.push_back(c); };
        layout = ColorPicker::Layout::Of({440, 260, 400, 200});
    }
    ColorPicker* picker = nullptr;
    ColorPicker::Layout layout;
    std::vector<Color> changes;
};

TEST_F(UiColorPicker, PressAndDragPickAndTheDragStaysWithItsPart) {
    EXPECT_FALSE(picker->pressFlag());
    // Press at hue 1/3 (green), full saturation.
    ASSERT_TRUE(UiEventSystem::PointerDown(0, layout.SquarePoint(1.0f / 3.0f, 1.0f) + Vector2(0, 0.5f), kW, kH));
    EXPECT_TRUE(picker->pressFlag());
    EXPECT_EQ(picker->heldPart(), ColorPicker::Part::Square);
    EXPECT_NEAR(picker->color().g, 1.0f, 0.01f);
    EXPECT_LT(picker->color().r, 0.02f);
    ASSERT_EQ(changes.size(), 1u);
    // Dragging over the bar keeps picking hue and saturation (clamped to the square's edge).
    UiEventSystem::PointerMove(0, {layout.bar.x + 5, layout.BarY(0.5f)}, kW, kH);
    EXPECT_NEAR(picker->hsv().h, 1.0f, 1e-4f);
    EXPECT_NEAR(picker->hsv().v, 1.0f, 1e-4f);
    // Clearing while held changes nothing: the press still reads.
    picker->ClearPressFlag();
    EXPECT_TRUE(picker->pressFlag());
    UiEventSystem::PointerUp(0, {layout.bar.x + 5, layout.BarY(0.5f)}, kW, kH);
    // After the release the flag waits for the screen to clear it.
    EXPECT_TRUE(picker->pressFlag());
    picker->ClearPressFlag();
    EXPECT_FALSE(picker->pressFlag());

    // A press in the bar sets only the brightness.
    const Hsv before = picker->hsv();
    UiEventSystem::PointerDown(0, {layout.bar.x + 5, layout.BarY(0.25f)}, kW, kH);
    EXPECT_EQ(picker->heldPart(), ColorPicker::Part::Bar);
    EXPECT_NEAR(picker->hsv().v, 0.25f, 0.01f);
    EXPECT_EQ(picker->hsv().h, before.h);
    EXPECT_EQ(picker->hsv().s, before.s);
    UiEventSystem::PointerMove(0, {0, 2000}, kW, kH);
    EXPECT_EQ(picker->hsv().v, 0.0f);
    UiEventSystem::PointerUp(0, {0, 2000}, kW, kH);
}

TEST_F(UiColorPicker, GapPressDisabledPickerAndGreysSetNoPress) {
    // The gap between square and bar takes the pointer but picks nothing.
    UiEventSystem::PointerDown(0, {layout.square.xMax() + 2, 300}, kW, kH);
    EXPECT_FALSE(picker->pressFlag());
    EXPECT_TRUE(changes.empty());
    UiEventSystem::PointerUp(0, {layout.square.xMax() + 2, 300}, kW, kH);

    // Disabled: not under the pointer at all.
    picker->SetEnabled(false);
    EXPECT_FALSE(UiEventSystem::PointerDown(0, layout.SquarePoint(0.5f, 0.5f), kW, kH));
    EXPECT_FALSE(picker->pressFlag());
    picker->SetEnabled(true);

    // Disabling mid-press ends the hold.
    UiEventSystem::PointerDown(0, layout.SquarePoint(0.5f, 0.5f), kW, kH);
    picker->SetEnabled(false);
    picker->ClearPressFlag();
    EXPECT_FALSE(picker->pressFlag());
    UiEventSystem::PointerUp(0, layout.SquarePoint(0.5f, 0.5f), kW, kH);

    // A grey keeps the hue it had, so brightening it again does not jump to red.
    picker->SetHsv({0.6f, 0.8f, 0.9f});
    picker->SetColor({0.3f, 0.3f, 0.3f, 1.0f});
    EXPECT_NEAR(picker->hsv().h, 0.6f, 1e-5f);
    EXPECT_NEAR(picker->hsv().v, 0.3f, 1e-4f);
    picker->SetColor({NAN, 0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(picker->hsv().v, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace qv
