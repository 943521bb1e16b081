/*
 * Checks a slider from both sides: values set by code, which are clamped, rounded and reported
 * only when they change, and values set by pressing and dragging along its rectangle. The
 * fixture's slider runs from 0 to 100 over 400 pixels, so four pixels make one unit. Each reported
 * value is recorded, and the tests compare that list with the value read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

class UiSlider : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* hud = UiFactory::Canvas("Options");
        // x 440..840, y 340..380 on a 1280x720 screen.
        slider = UiFactory::Slider(hud, "Volume", UiPlace::Centered({400, 40}), 0.0f, 100.0f, 50.0f);
        slider->onValueChanged += [this](float v) { events.push_back(v); };
    }
    Slider* slider = nullptr;
    std::vector<float> events;
};

TEST_F(UiSlider, SetValueClampsSnapsAndReportsOnlyChanges) {
    struct Case {
        bool wholeNumbers;
        float set;
        float expected;
        bool fires;
    };
    // Rows share one slider, so each depends on the value left by the row before. After 33.3,
    // whole-number mode turns 33.5 into 34; 34.2 then rounds to the same 34 and fires nothing.
    const Case cases[] = {
        {false, 50.0f, 50.0f, false},                                   // already there
        {false, 120.0f, 100.0f, true}, {false, 150.0f, 100.0f, false},  // clamps to the same value
        {false, -5.0f, 0.0f, true},    {false, 33.3f, 33.3f, true},    {true, 33.5f, 34.0f, true},
        {true, 34.2f, 34.0f, false},   {true, 0.4f, 0.0f, true},
    };
    for (const Case& c : cases) {
        slider->wholeNumbers = c.wholeNumbers;
        events.clear();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << "set " << c.set;
        EXPECT_EQ(events.size(), c.fires ? 1u : 0u) << "set " << c.set;
        if (c.fires && !events.empty()) {
            EXPECT_FLOAT_EQ(events[0], c.expected);
        }
    }

    events.clear();
    // The table ends at 0, so after NAN the value must still read 0. The bad input is logged under
    // the slider's name instead of being reported as a change.
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Log::Contains("Slider 'Volume'"));

    // The silent setter skips the event but must still update the fill bar.
    slider->SetValueWithoutNotify(80.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.8f) << "the fill bar follows the value";
    // The limits are plain fields that can change without a SetValue call, so reading the value
    // has to apply them: the stored 80 reads as 40.
    slider->maxValue = 40.0f;
    EXPECT_FLOAT_EQ(slider->value(), 40.0f) << "a shrunk range never shows a value outside it";
    // With equal limits there is no range to divide by, and the normalised value is defined as 0.
    slider->minValue = slider->maxValue;
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(UiSlider, PressAndDragSetTheValueAlongTheRect) {
    // The value is the pointer's share of the width: (540 - 440) / 400 = 0.25, which is 25 on a 0
    // to 100 range.
    UiEventSystem::PointerDown(0, {540, 360}, 1280, 720);
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
    UiEventSystem::PointerMove(0, {545, 360}, 1280, 720);
    EXPECT_NEAR(slider->value(), 26.25f, 1e-4f) << "a slider drags from the first pixel";
    // The pointer is now outside the rectangle on both axes. The slider still owns it from the
    // press, ignores y and clamps x to the end.
    UiEventSystem::PointerMove(0, {5000, 200}, 1280, 720);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    UiEventSystem::PointerMove(0, {0, 360}, 1280, 720);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    UiEventSystem::PointerUp(0, {0, 360}, 1280, 720);
    // One event for the press and one for each of the three moves; the release at the same place
    // adds none.
    ASSERT_EQ(events.size(), 4u);

    slider->direction = SliderDirection::BottomToTop;
    slider->gameObject()->GetComponent<RectTransform>()->sizeDelta = {40, 400};  // y 160..560
    // Screen y grows downwards, so the share is measured up from 560: (560 - 460) / 400 = 0.25.
    UiEventSystem::PointerDown(0, {640, 460}, 1280, 720);
    EXPECT_FLOAT_EQ(slider->value(), 25.0f) << "bottom-to-top counts up from the bottom edge";
    UiEventSystem::PointerUp(0, {640, 460}, 1280, 720);

    slider->interactable = false;
    // A press at y 200 would give 90 if the slider still took input.
    UiEventSystem::PointerDown(0, {640, 200}, 1280, 720);
    UiEventSystem::PointerMove(0, {640, 300}, 1280, 720);
    UiEventSystem::PointerUp(0, {640, 300}, 1280, 720);
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
}

}  // namespace
}  // namespace qv
