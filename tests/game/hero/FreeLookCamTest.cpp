/*
 * Checks the follow camera rig that HeroFixture builds: it trails the hero, turns with pointer
 * movement, pulls in before walls and changes its pivot for wall crawling. The rig carries a
 * Pivot, which carries the Camera, so tests read the rig for following, the pivot for its mode
 * offset and the camera's local z for its distance.
 */
#include <gtest/gtest.h>

#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

class HeroCamera : public HeroTest {
protected:
    Transform* CameraTransform() const { return rig->transform()->Find("Pivot/Camera"); }
};

TEST_F(HeroCamera, FollowsTheHeroAndTurnsWithTheLook) {
    hero->transform()->SetPosition({10.0f, 0.0f, 5.0f});
    Seconds(1.0);
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), hero->transform()->position()), 0.1f);
    EXPECT_EQ(Camera::main()->gameObject(), CameraTransform()->gameObject());

    const float yaw = rig->GetComponent<FreeLookCam>()->yaw();
    Input::AddPointerDelta({100.0f, 0.0f});
    Frames(1);
    // 100 units of pointer movement times 0.1 times 1.5 gives 15 degrees. DeltaAngle keeps the
    // difference right if the yaw wraps past a full turn.
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, rig->GetComponent<FreeLookCam>()->yaw()), 100.0f * 0.1f * 1.5f, 0.5f);
}

TEST_F(HeroCamera, NeverLooksThroughAWallBehindTheHero) {
    Seconds(0.5);
    EXPECT_NEAR(CameraTransform()->localPosition().z, -4.0f, 1e-3f);
    // The wall is 0.5 thick around z = -3.5, so it fills -3.75 to -3.25, between the hero at the
    // origin and the camera's resting place.
    Block("Wall", {0.0f, 5.0f, -3.5f}, {20.0f, 12.0f, 0.5f}, kLayerCrawlerGround);
    Frames(2);
    const Vector3 pivot = CameraTransform()->parent()->position();
    const Vector3 cam = CameraTransform()->position();
    EXPECT_GT(CameraTransform()->localPosition().z, -4.0f);
    EXPECT_FALSE(Physics::Raycast(pivot, (cam - pivot).Normalized(), Vector3::Distance(pivot, cam)))
        << "nothing between the pivot and the camera";
    EXPECT_GT(cam.z, -3.25f) << "the camera stays on the hero's side of the wall";
}

TEST_F(HeroCamera, WallCrawlMovesThePivot) {
    EXPECT_EQ(CameraTransform()->parent()->localPosition(), ThirdPersonCharacter::kPivotGround);
    // Twenty deep around z = 15, so the face towards the hero is at z = 5.
    Block("Building", {0.0f, 20.0f, 15.0f}, {30.0f, 40.0f, 20.0f}, kLayerCrawlerGround);
    Tap("Jump");
    EXPECT_EQ(CameraTransform()->parent()->localPosition(), ThirdPersonCharacter::kPivotWall);
    // The rig lies against the wall with the hero, the camera out from the wall.
    Seconds(1.0);
    EXPECT_GT(Vector3::Dot(rig->transform()->up(), hero->transform()->up()), 0.95f);
    EXPECT_LT(CameraTransform()->position().z, 4.0f);
    // Off the wall and down again, the rig stands upright.
    Tap("Jump");
    ASSERT_TRUE(StepUntilGrounded(3.0));
    Seconds(0.2);
    EXPECT_GT(Vector3::Dot(rig->transform()->up(), Vector3::Up()), 0.999f);
}

}  // namespace
}  // namespace qv::test
