#include <gtest/gtest.h>

#include <vector>

#include "tests/game/flying/FlyingHeroFixture.h"

namespace qv {
namespace {

using flying_test::FlyingHeroFixture;

class ThirdPersonOrbitCamBasicTest : public FlyingHeroFixture {};

TEST_F(ThirdPersonOrbitCamBasicTest, StaysOnTheHerosSideOfAWall) {
    struct Case {
        bool wall;
        float minZ, maxZ;
    };
    // The camera rests 3.5 m behind the hero; a wall 2 m behind must pull it in front of the wall.
    const std::vector<Case> cases = {{false, -3.6f, -3.4f}, {true, -1.8f, -0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        Engine::Reset();
        Build();
        if (c.wall) Box("Wall", {0.0f, 3.0f, -2.2f}, {10.0f, 6.0f, 0.4f});
        Frames(10);
        const float z = rig->transform()->position().z;
        EXPECT_GE(z, c.minZ);
        EXPECT_LE(z, c.maxZ);
        // Still clear while swinging round behind the wall.
        for (int i = 0; i < 12; ++i) {
            Input::AddPointerDelta({20.0f, 0.0f});
            Frames(1);
            if (c.wall) {
                EXPECT_GT(rig->transform()->position().z, -2.0f) << "step " << i;
            }
        }
    }
}

TEST_F(ThirdPersonOrbitCamBasicTest, LooksAroundWithinThePitchLimits) {
    Build();
    Frames(2);
    EXPECT_NEAR(cam->angleH(), 0.0f, 1e-3f) << "starts behind the hero";
    Input::AddPointerDelta({600.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(cam->angleH(), 90.0f, 1e-3f);
    EXPECT_TRUE(Vector3::Approximately(rig->transform()->forward(), Vector3::Right(), 1e-4f));

    Input::AddPointerDelta({0.0f, 1000.0f});
    Frames(1);
    EXPECT_NEAR(cam->angleV(), 30.0f, 1e-3f) << "walking pitch limit";
    Input::AddPointerDelta({0.0f, -3000.0f});
    Frames(1);
    EXPECT_NEAR(cam->angleV(), -60.0f, 1e-3f);

    // Flight's wide limit ends when walking takes over again: the pitch eases down
    // to the walking limit instead of snapping.
    cam->SetMaxVerticalAngle(60.0f);
    cam->SetAngles(90.0f, 60.0f);
    Frames(1);
    EXPECT_GT(cam->angleV(), 55.0f);
    EXPECT_LT(cam->angleV(), 60.0f);
    Frames(60);
    EXPECT_NEAR(cam->angleV(), 30.0f, 1e-3f);
    cam->SetMaxVerticalAngle(10.0f);
    cam->ResetMaxVerticalAngle();
    EXPECT_FLOAT_EQ(cam->targetMaxVerticalAngle(), 30.0f);
}

TEST_F(ThirdPersonOrbitCamBasicTest, FieldOfViewEasesToItsTargetAndBack) {
    Build();
    Frames(2);
    Camera* camera = rig->GetComponent<Camera>();
    cam->SetFOV(90.0f);
    Frames(1);
    EXPECT_GT(camera->fieldOfView(), 60.0f);
    EXPECT_LT(camera->fieldOfView(), 90.0f) << "eased, not snapped";
    Frames(90);
    EXPECT_NEAR(camera->fieldOfView(), 90.0f, 0.1f);
    cam->ResetFOV();
    Frames(90);
    EXPECT_NEAR(camera->fieldOfView(), 60.0f, 0.1f);
}

}  // namespace
}  // namespace qv
