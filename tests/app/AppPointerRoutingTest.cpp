/*
 * Checks the way from a window point to a button click. PointerMapping turns window points into
 * drawable pixels, UiEventSystem takes those pixels with the drawable size, and the button under
 * them raises onClick. The fixture builds a canvas with two buttons and counts their clicks; the
 * tests replay clicks at several window sizes and check the mapping's arithmetic on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/PointerMapping.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "support/EngineTest.h"

namespace qv {
namespace {

class AppPointerRouting : public test::EngineTest {
protected:
    // Two buttons in opposite corners of a 1280x720 reference canvas that scales with the screen.
    void SetUp() override {
        // The base fixture is set up first, before any object is created.
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->matchWidthOrHeight = 0.5f;
        m_left = AddButton(canvas, "Left", UiAnchor::BottomLeft, {20.0f, 20.0f}, m_leftClicks);
        m_right = AddButton(canvas, "Right", UiAnchor::TopRight, {-20.0f, -20.0f}, m_rightClicks);
        Frames(1);
    }

    GameObject* AddButton(GameObject* canvas, const char* name, Vector2 anchor, Vector2 offset, int& clicks) {
        GameObject* object = GameObject::Create(name, canvas->transform());
        auto* rect = object->AddComponent<RectTransform>();
        // Using one corner for both anchors and the pivot puts the button's own corner on the
        // canvas corner, so the offset is a plain margin of 20 units at any canvas size.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->anchoredPosition = offset;
        rect->sizeDelta = {160.0f, 90.0f};
        object->AddComponent<Image>();
        // The handler keeps a reference to the counter, so the counter must outlive the button;
        // the fixture's members are passed in for that reason.
        object->AddComponent<Button>()->onClick.Subscribe([&clicks] { ++clicks; });
        return object;
    }

    // Clicks at a window point the way the desktop program routes a mouse click.
    void ClickAt(const PointerMapping& mapping, Vector2 windowPoint) {
        const Vector2 pixels = mapping.ToTopLeftPixels(windowPoint);
        // Press and release share the pointer id and the position, which makes them one click. The
        // size passed is that of the drawable, in the same pixels as the position, not the window
        // size in points.
        UiEventSystem::PointerDown(-1, pixels, mapping.drawableSize.x, mapping.drawableSize.y);
        UiEventSystem::PointerUp(-1, pixels, mapping.drawableSize.x, mapping.drawableSize.y);
    }

    // The centre of an object's rect in window points.
    static Vector2 CentreInPoints(const GameObject& object, const PointerMapping& mapping) {
        // The rect comes in drawable pixels and is divided by the pixels-per-point scale, which
        // ClickAt multiplies back in. On the 3840x2160 drawable the canvas scale is 3, so the
        // right button's centre is at x = 3840 - 60 - 240 = 3540 pixels, or 1770 points.
        const Rect r =
            object.GetComponent<RectTransform>()->ComputeScreenRect(mapping.drawableSize.x, mapping.drawableSize.y);
        const Vector2 scale = mapping.Scale();
        return {r.center().x / scale.x, r.center().y / scale.y};
    }

    GameObject* m_left = nullptr;
    GameObject* m_right = nullptr;
    int m_leftClicks = 0;
    int m_rightClicks = 0;
};

TEST_F(AppPointerRouting, ClicksReachTheButtonUnderThePointerAtEveryWindowSize) {
    const PointerMapping windows[] = {
        {{1280.0f, 720.0f}, {1280.0f, 720.0f}},
        {{800.0f, 600.0f}, {800.0f, 600.0f}},
        {{1920.0f, 1080.0f}, {3840.0f, 2160.0f}},  // high-density screen: two pixels a point
        {{640.0f, 1136.0f}, {640.0f, 1136.0f}},    // portrait
    };
    for (const PointerMapping& mapping : windows) {
        const std::string size = std::to_string(mapping.windowSize.x) + "x" + std::to_string(mapping.windowSize.y);
        // The counters start again for each window, so the expected totals below hold per size.
        m_leftClicks = m_rightClicks = 0;
        ClickAt(mapping, CentreInPoints(*m_left, mapping));
        EXPECT_EQ(m_leftClicks, 1) << size;
        EXPECT_EQ(m_rightClicks, 0) << size;
        ClickAt(mapping, CentreInPoints(*m_right, mapping));
        EXPECT_EQ(m_rightClicks, 1) << size;
        // Neither button reaches the middle at these sizes, so the total must stay at the two
        // clicks already made.
        ClickAt(mapping, {mapping.windowSize.x * 0.5f, mapping.windowSize.y * 0.5f});
        EXPECT_EQ(m_leftClicks + m_rightClicks, 2) << size << ": the empty middle clicked a button";
    }
}

TEST_F(AppPointerRouting, MappingFlipsYForTheGameAndScalesForDensity) {
    // Two pixels a point on both axes: (10, 20) becomes (20, 40) from the top, and 1000 - 40 = 960
    // from the bottom.
    const PointerMapping hiDpi{{1000.0f, 500.0f}, {2000.0f, 1000.0f}};
    const Vector2 topLeft = hiDpi.ToTopLeftPixels({10.0f, 20.0f});
    const Vector2 bottomLeft = hiDpi.ToBottomLeftPixels({10.0f, 20.0f});
    EXPECT_FLOAT_EQ(topLeft.x, 20.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 40.0f);
    EXPECT_FLOAT_EQ(bottomLeft.x, 20.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, 960.0f);
    // Touch positions are fractions of the window, so they scale by the drawable size: 0.5 * 2000
    // = 1000 and 0.25 * 1000 = 250.
    const Vector2 touch = hiDpi.TouchToTopLeftPixels({0.5f, 0.25f});
    EXPECT_FLOAT_EQ(touch.x, 1000.0f);
    EXPECT_FLOAT_EQ(touch.y, 250.0f);
    // With a window of zero size the scale falls back to 1, where a plain division would give 0 /
    // 0.
    const PointerMapping minimised{{0.0f, 0.0f}, {0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(minimised.Scale().x, 1.0f);
}

}  // namespace
}  // namespace qv
