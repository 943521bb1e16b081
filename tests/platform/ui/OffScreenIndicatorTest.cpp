/*
 * Checks how arrows at the screen edge stand in for targets the camera can't see. One test feeds
 * world points straight to the placement maths; the others go through the component, which picks
 * up changes to its targets and camera as frames are ticked, so they tick before reading what each
 * arrow slot points to.
 */
#include "platform/render/Camera.h"
#include "platform/ui/OffScreenIndicator.h"
#include "platform/ui/UiArrow.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiScreen.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A camera at the origin looking along +z on a 1280x720 screen.
class OffScreenIndicatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiScreen::SetSize(1280.0f, 720.0f);
        GameObject* eye = GameObject::Create("Eye");
        camera = eye->AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        canvas = UiFactory::Canvas("HUD");
        indicator =
            UiFactory::Element(canvas, "Arrows", UiPlace::Fill())->gameObject()->AddComponent<OffScreenIndicator>();
        indicator->maxArrows = 2;
        indicator->camera = camera;
        Frames(1);
    }

    GameObject* Target(const char* name, Vector3 at) {
        GameObject* target = GameObject::Create(name);
        target->transform()->SetPosition(at);
        indicator->targets.emplace_back(target);
        return target;
    }

    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    OffScreenIndicator* indicator = nullptr;
};

TEST_F(OffScreenIndicatorTest, WhereTheArrowGoesForEachSideOfTheView) {
    struct Case {
        const char* what;
        Vector3 at;
        bool off;
        Vector2 edge;  // viewport point the arrow should be near
        float angle;
    };
    // The margin is a share of the screen height: 0.06 * 720 = 43.2 pixels. Those pixels are 0.06
    // * 9 / 16 = 0.03375 of the width, so the right-hand arrow belongs at x = 0.96625.
    const float m = 0.06f;
    // Viewport y grows upwards and angles run clockwise from up. The last target is behind the
    // camera, where dividing by its negative depth would mirror it to the right; the arrow must
    // still go left.
    const Case cases[] = {
        {"in view", {0.0f, 0.0f, 10.0f}, false, {}, 0.0f},
        {"right", {50.0f, 0.0f, 10.0f}, true, {1.0f - m * 9.0f / 16.0f, 0.5f}, 90.0f},
        {"left", {-50.0f, 0.0f, 10.0f}, true, {m * 9.0f / 16.0f, 0.5f}, -90.0f},
        {"above", {0.0f, 50.0f, 10.0f}, true, {0.5f, 1.0f - m}, 0.0f},
        {"behind, to the left", {-3.0f, 0.0f, -10.0f}, true, {m * 9.0f / 16.0f, 0.5f}, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffScreenIndicator::Placement p;
        ASSERT_EQ(OffScreenIndicator::Place(*camera, c.at, 1280, 720, m, p), c.off);
        if (!c.off) continue;
        EXPECT_NEAR(p.at.x, c.edge.x, 1e-3f);
        EXPECT_NEAR(p.at.y, c.edge.y, 1e-3f);
        EXPECT_NEAR(p.angle, c.angle, 0.5f);
    }
}

TEST_F(OffScreenIndicatorTest, ArrowsGoToTheNearestActiveTargetsOffScreen) {
    GameObject* far = Target("Far", {100.0f, 0.0f, 0.0f});
    GameObject* inView = Target("InView", {0.0f, 0.0f, 5.0f});
    GameObject* near = Target("Near", {-20.0f, 0.0f, 0.0f});
    // At 3 units this is the closest target and it lies behind the camera, so only being inactive
    // keeps it out of slot 0.
    GameObject* closed = Target("Closed", {0.0f, 0.0f, -3.0f});
    closed->SetActive(false);
    Frames(2);
    EXPECT_EQ(indicator->Pointing(0), near);
    EXPECT_EQ(indicator->Pointing(1), far);
    EXPECT_NEAR(indicator->Arrow(0)->GetComponent<UiArrow>()->angle, -90.0f, 0.5f);

    near->SetActive(false);
    far->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    Frames(1);
    EXPECT_EQ(indicator->Pointing(0), nullptr) << "everything left is in view";
    EXPECT_FALSE(indicator->Arrow(0)->activeSelf());
    (void)inView;
}

TEST_F(OffScreenIndicatorTest, NoCameraNoArrows) {
    Target("Behind", {0.0f, 0.0f, -10.0f});
    Frames(1);
    // Proves that the target earns an arrow while a camera is set, so the check below can't pass
    // for lack of a target.
    ASSERT_TRUE(indicator->Arrow(0)->activeSelf());
    indicator->camera = nullptr;
    Frames(1);
    EXPECT_FALSE(indicator->Arrow(0)->activeSelf());
}

}  // namespace
}  // namespace qv::test
