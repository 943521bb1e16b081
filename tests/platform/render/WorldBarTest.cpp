/*
 * Checks the bar that floats above an object: how its fill is limited, when it counts as drawn,
 * and where its corners lie in the world. Fill and size are cleaned up when they are set, so the
 * drawing side can rely on them. Active lists the bars that are enabled on active objects, and
 * IsDrawn then narrows that down, so code walking the list has to ask both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/WorldBar.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class RenderWorldBar : public EngineTest {
protected:
    WorldBar* MakeBar(const std::string& name, Vector3 position = {}) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        return object->AddComponent<WorldBar>();
    }
};

// Compares within an absolute 1e-4, since rotation and normalising leave rounding errors. A
// failure is reported at these lines and not at the call, so the label is what tells the corners
// apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(RenderWorldBar, FillStaysBetweenEmptyAndFull) {
    WorldBar* bar = MakeBar("Fighter");
    struct Case {
        float in;
        float fill;
    };
    // NaN needs its own handling, because every ordered comparison with it is false and a plain
    // clamp could let it through; it counts as empty, while infinity counts as full.
    const Case shares[] = {{0.4f, 0.4f},
                           {-0.5f, 0.0f},
                           {1.7f, 1.0f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                           {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : shares) {
        bar->SetFill(c.in);
        EXPECT_FLOAT_EQ(bar->fill(), c.fill) << c.in;
    }
    struct HealthCase {
        float current;
        float maximum;
        float fill;
    };
    // 30 of 120 gives 0.25. A maximum of zero has to be caught before dividing: 50 / 0 is
    // infinity, which would clamp to a full bar instead of an empty one.
    const HealthCase health[] = {{30.0f, 120.0f, 0.25f}, {-10.0f, 100.0f, 0.0f}, {150.0f, 100.0f, 1.0f},
                                 {50.0f, 0.0f, 0.0f},    {50.0f, -5.0f, 0.0f},   {0.0f, 100.0f, 0.0f}};
    for (const HealthCase& c : health) {
        bar->SetFill(c.current, c.maximum);
        EXPECT_FLOAT_EQ(bar->fill(), c.fill) << c.current << " of " << c.maximum;
    }
}

TEST_F(RenderWorldBar, OnlyEnabledVisibleBarsOnActiveObjectsAreDrawn) {
    WorldBar* shown = MakeBar("Shown");
    WorldBar* hidden = MakeBar("Hidden");
    WorldBar* disabled = MakeBar("Disabled");
    WorldBar* inactive = MakeBar("Inactive");
    WorldBar* flat = MakeBar("Flat");
    hidden->SetVisible(false);
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    // A negative side becomes 0, and a bar without height stays listed but is not drawn.
    flat->SetSize({1.0f, -2.0f});
    EXPECT_EQ(flat->size().y, 0.0f);

    EXPECT_TRUE(shown->IsDrawn());
    for (const WorldBar* bar : {hidden, disabled, inactive, flat})
        EXPECT_FALSE(bar->IsDrawn()) << bar->gameObject()->name();
    // Hidden and flat bars remain in the list; disabling the component or deactivating its object
    // takes a bar out.
    EXPECT_EQ(WorldBar::Active(), (std::vector<WorldBar*>{shown, hidden, flat}));

    inactive->gameObject()->SetActive(true);
    EXPECT_TRUE(inactive->IsDrawn());
    Engine::Get().DestroyImmediate(shown->gameObject());
    // A reactivated bar joins at the end instead of returning to its old place, so the order is
    // that of activation, not creation.
    EXPECT_EQ(WorldBar::Active(), (std::vector<WorldBar*>{hidden, flat, inactive}));
    Engine::Reset();
    EXPECT_TRUE(WorldBar::Active().empty());
}

TEST_F(RenderWorldBar, QuadsFaceTheCameraAboveTheObjectAndFillFromTheLeft) {
    WorldBar* bar = MakeBar("Fighter", {10.0f, 0.0f, 5.0f});
    bar->SetSize({2.0f, 0.2f});
    bar->SetOffset({0.0f, 2.0f, 0.0f});
    bar->SetFill(0.25f);
    // The object lying on its side does not tip the bar: the offset is in world axes.
    bar->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    ExpectNear(bar->WorldCenter(), {10.0f, 2.0f, 5.0f}, "centre");

    // A camera looking along -x: its right is +z, its up is +y.
    const WorldBar::Quads q = bar->QuadsFacing({0.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 0.0f});
    ExpectNear(q.back[0], {10.0f, 1.9f, 4.0f}, "back bottom left");
    ExpectNear(q.back[2], {10.0f, 2.1f, 6.0f}, "back top right");
    ExpectNear(q.fill[0], q.back[0], "fill starts at the left");
    // The left edge is at z = 5 - 1 = 4, and a quarter of the width of 2 adds 0.5, giving 4.5.
    ExpectNear(q.fill[1], {10.0f, 1.9f, 4.5f}, "fill bottom right at a quarter");
    ExpectNear(q.fill[2], {10.0f, 2.1f, 4.5f}, "fill top right at a quarter");

    bar->transform()->SetPosition({0.0f, 1.0f, 0.0f});
    // Corners run bottom left, bottom right, top right, top left, so index 3 is at x = 0 - 1 and y
    // = 1 + 2 + 0.1.
    ExpectNear(bar->QuadsFacing({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}).back[3], {-1.0f, 3.1f, 0.0f},
               "follows the object");
}

}  // namespace
}  // namespace qv::test
