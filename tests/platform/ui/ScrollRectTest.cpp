/*
 * Drives a horizontal strip and a vertical list through their normalised positions, pointer drags,
 * engine ticks and the wheel. Positions run from 0 to 1 over the hidden part of the content, so
 * the expected numbers come from content size minus window size. Drags go through the event
 * system, while coasting after release advances only as the engine ticks. The fixture records each
 * value change, which lets the tests tell a real move from a request that changed nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiScreen.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

class UiScrollRect : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        hud = UiFactory::Canvas("Store");
        // A 400x300 window on a 1200x300 strip, at the top-left of a 1280x720 screen.
        strip = UiFactory::ScrollView(hud, "Strip", UiPlace::At(UiAnchor::TopLeft, {}, {400, 300}), {1200, 300}, true,
                                      false);
        // Subscribed after the strip is built, so the list holds only changes made from here on.
        strip->onValueChanged += [this](Vector2 p) { events.push_back(p); };
    }
    Canvas* hud = nullptr;
    ScrollRect* strip = nullptr;
    std::vector<Vector2> events;
};

TEST_F(UiScrollRect, NormalisedPositionIsClampedAndReportsChanges) {
    struct Case {
        float set;
        float expected;
        bool fires;
    };
    // The rows run in order on one strip, and each starts where the last one ended. Setting 2
    // clamps to 1 and fires; 1.5 then clamps to the same 1 and stays silent. NAN leaves the
    // position at 0 without an event.
    const Case cases[] = {
        {0.5f, 0.5f, true},  {0.5f, 0.5f, false}, {2.0f, 1.0f, true},
        {1.5f, 1.0f, false}, {-3.0f, 0.0f, true}, {NAN, 0.0f, false},
    };
    for (const Case& c : cases) {
        events.clear();
        strip->SetHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(strip->horizontalNormalizedPosition(), c.expected, 1e-5f) << "set " << c.set;
        ASSERT_EQ(events.size(), c.fires ? 1u : 0u) << "set " << c.set;
        if (c.fires) {
            EXPECT_NEAR(events[0].x, c.expected, 1e-5f);
        }
    }

    strip->SetHorizontalNormalizedPosition(0.5f);
    // The strip hides 1200 - 400 = 800 units, so half way puts the content's left edge at -400.
    EXPECT_NEAR(strip->content->ComputeScreenRect(1280, 720).x, -400.0f, 1e-3f);
    UiScreen::SetSize(2560, 1440);
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 0.5f, 1e-5f) << "the same place on a bigger screen";
    UiScreen::SetSize(1280, 720);

    events.clear();
    // Content and window are both 300 high, so the vertical range is zero: the position reads 0
    // and no event fires.
    strip->SetVerticalNormalizedPosition(0.7f);
    EXPECT_EQ(strip->verticalNormalizedPosition(), 0.0f) << "content that fits does not move";
    EXPECT_TRUE(events.empty());

    ScrollRect* list = UiFactory::ScrollView(hud, "Missions", UiPlace::At(UiAnchor::TopRight, {}, {400, 300}),
                                             {400, 900}, false, true);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-5f) << "a list pinned to the top shows its top";
    list->SetVerticalNormalizedPosition(0.0f);
    // Vertical positions count from the bottom, so 0 shows the end of the list: 900 - 300 = 600
    // hidden units lie above the window.
    EXPECT_NEAR(list->content->ComputeScreenRect(1280, 720).y, -600.0f, 1e-3f);
}

TEST_F(UiScrollRect, DragStopsAtTheEndsAndInertiaDiesOut) {
    // Presses inside the strip, drags left in five equal steps with one frame after each, then
    // lifts. The ticks give the drag a duration, which a release speed depends on.
    auto fling = [&](float stepPixels) {
        Vector2 p{300, 150};
        UiEventSystem::PointerDown(0, p, 1280, 720);
        for (int i = 0; i < 5; ++i) {
            p.x -= stepPixels;
            UiEventSystem::PointerMove(0, p, 1280, 720);
            Engine::Get().Tick(1.0 / 60.0);
        }
        UiEventSystem::PointerUp(0, p, 1280, 720);
    };

    fling(20.0f);
    const float atRelease = strip->horizontalNormalizedPosition();
    // Five steps of 20 pixels move 100 of the 800 hidden units, giving 0.125.
    EXPECT_NEAR(atRelease, 100.0f / 800.0f, 1e-4f);
    Engine::Get().Tick(1.0 / 60.0);
    const float coasting = strip->horizontalNormalizedPosition();
    EXPECT_GT(coasting, atRelease) << "the strip keeps moving after the finger lifts";
    // Ten simulated seconds. The speed must then be exactly zero and not merely small, so one more
    // tick leaves the position bit for bit the same.
    for (int i = 0; i < 600; ++i) Engine::Get().Tick(1.0 / 60.0);
    EXPECT_EQ(strip->velocity(), Vector2::Zero());
    const float rest = strip->horizontalNormalizedPosition();
    Engine::Get().Tick(1.0 / 60.0);
    EXPECT_EQ(strip->horizontalNormalizedPosition(), rest);
    EXPECT_LE(rest, 1.0f);

    strip->SetHorizontalNormalizedPosition(0.9f);
    fling(60.0f);  // 300 pixels past an 80-pixel margin
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_NEAR(strip->content->ComputeScreenRect(1280, 720).x, -800.0f, 1e-3f) << "clamped at the right end";

    // Without inertia the strip must stay where the finger left it, however many frames follow.
    strip->inertia = false;
    strip->SetHorizontalNormalizedPosition(0.0f);
    fling(20.0f);
    const float still = strip->horizontalNormalizedPosition();
    for (int i = 0; i < 10; ++i) Engine::Get().Tick(1.0 / 60.0);
    EXPECT_EQ(strip->horizontalNormalizedPosition(), still);
    EXPECT_FALSE(events.empty());
}

TEST_F(UiScrollRect, WheelScrollsASidewaysStrip) {
    // The wheel delta is vertical, but this strip only scrolls sideways, so it is applied to x: 20
    // of 800 units. The second call points outside the strip and returns false because nothing
    // there takes the wheel.
    EXPECT_TRUE(UiEventSystem::Scroll({200, 150}, {0, -1}, 1280, 720));
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 20.0f / 800.0f, 1e-4f)
        << "one line down moves a sideways strip by scrollSensitivity";
    EXPECT_FALSE(UiEventSystem::Scroll({900, 600}, {0, -1}, 1280, 720));
}

}  // namespace
}  // namespace qv
