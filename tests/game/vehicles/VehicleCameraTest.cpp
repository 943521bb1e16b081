/*
 * Checks where the vehicle camera ends up relative to a motionless car: behind and above it,
 * swinging after a new heading, pulled in by a wall, or sitting on an extra view point. The
 * fixture builds the car, one bonnet view and the camera rig, then runs a frame so that each test
 * starts from a placed camera. The tests change the car, the scene or the selected view, step
 * frames and read the rig's transform.
 */
#include <cmath>

#include "game/vehicles/DrivingBuilder.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/world/Layers.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class VehicleCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        car = GameObject::Create("Car");
        // A yaw of 90 degrees turns the car's forward axis from +z to +x, which makes "behind" a
        // plain subtraction on x in the tests.
        car->transform()->SetPositionAndRotation({10.0f, 0.0f, 5.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        bonnet = GameObject::Create("Bonnet", car->transform());
        bonnet->transform()->SetLocalPosition({0.0f, 1.2f, 1.6f});
        rig = DrivingBuilder::BuildCamera("Vehicle_Cam");
        follow = rig->GetComponent<VehicleCamera>();
        // The target and the view list are filled in before activation, so the first frame already
        // has both.
        follow->target = car;
        follow->cameraSwitchView = {bonnet};
        rig->SetActive(true);
        Frames(1);
    }

    GameObject* car = nullptr;
    GameObject* bonnet = nullptr;
    GameObject* rig = nullptr;
    VehicleCamera* follow = nullptr;
};

TEST_F(VehicleCameraTest, TheFollowViewSitsBehindAndAboveLookingDownAtTheCar) {
    const Vector3 at = rig->transform()->position();
    // The car faces +x: behind it is -x.
    EXPECT_NEAR(at.x, 10.0f - follow->distance, 1e-3f);
    EXPECT_NEAR(at.z, 5.0f, 1e-3f);
    EXPECT_NEAR(at.y, follow->height + VehicleCamera::kLookHeight, 1e-3f);
    const Vector3 look = rig->transform()->forward();
    EXPECT_GT(look.x, 0.9f);
    // The arcsine of the downward part of the unit forward vector is the pitch in radians, and
    // 57.29578 turns it into degrees.
    EXPECT_NEAR(std::asin(-look.y) * 57.29578f, follow->Angle, 0.1f);
}

TEST_F(VehicleCameraTest, ItSwingsRoundAfterTheCarsHeadingRatherThanJumping) {
    car->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Frames(1);
    const float early = rig->transform()->eulerAngles().y;
    EXPECT_GT(early, 90.5f);
    // The heading goes from 90 to 180 degrees, so one frame must start the turn without covering
    // most of it.
    EXPECT_LT(early, 150.0f);
    Frames(180);
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 180.0f, 0.5f);
}

TEST_F(VehicleCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(kLayerCrawlerGround);
    wall->transform()->SetPosition({7.0f, 2.0f, 5.0f});
    // Centred at x = 7 and 0.5 thick, the wall's face towards the car lies at 7.25, which is where
    // the expected clearance is measured from.
    wall->AddComponent<BoxCollider>()->SetSize({0.5f, 6.0f, 10.0f});
    Physics::SyncTransforms();
    Frames(2);
    const Vector3 at = rig->transform()->position();
    EXPECT_GT(at.x, 7.25f + VehicleCamera::kClipRadius - 1e-3f) << "in front of the wall's face, at " << at.x;
    EXPECT_TRUE(Physics::OverlapSphere(at, 0.25f).empty()) << "not inside anything";
}

TEST_F(VehicleCameraTest, AnExtraViewPutsTheCameraOnTheViewsPointAndAMissingOneFallsBack) {
    follow->Switch = 1;
    Frames(1);
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), bonnet->transform()->position()), 1e-4f);
    // The list holds one view, reached by 1, so 2 is past its end and the follow position returns.
    follow->Switch = 2;  // no such view on this car
    Frames(1);
    EXPECT_NEAR(rig->transform()->position().x, 10.0f - follow->distance, 1e-2f);
}

}  // namespace
}  // namespace qv::test
