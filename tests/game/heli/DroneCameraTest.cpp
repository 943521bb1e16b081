/*
 * Checks the helicopter camera by where its rig ends up. A test points the camera at a drone and
 * shows the rig, flies or moves the drone while frames run, then measures the rig's offset along
 * the drone's own axes, so the same limits work for any heading. Commands go through IDroneCamera,
 * while settings and state such as zoom are read from the DroneCamera component.
 */
#include "game/heli/DroneCamera.h"
#include "game/heli/HeliControls.h"
#include "platform/render/Camera.h"
#include "tests/game/heli/HeliFixture.h"

namespace qv::test {
namespace {

class DroneCameraFollow : public HeliFixture {
protected:
    void SetUp() override {
        HeliFixture::SetUp();
        rig = GameObject::Create("Heli_Cam");
        // Far from the chase position, so a rig that never moved would fail the offset checks.
        rig->transform()->SetPosition({50.0f, 40.0f, 50.0f});
        rig->AddComponent<Camera>();
        // The rig is hidden before it is equipped and wakes only in PointAt, once it has a drone.
        rig->SetActive(false);
        Helicopter::EquipCamera(rig);
        camera = rig->GetComponent<IDroneCamera>();
    }
    /// What the boarding does: point the camera, then show it.
    void PointAt(GameObject* drone) {
        camera->SetDrone(drone);
        rig->SetActive(true);
    }
    DroneCamera* follow() const { return rig->GetComponent<DroneCamera>(); }
    /// The rig's place in the drone's flat frame: x right, y up, z ahead.
    Vector3 FromDrone(GameObject* drone) const {
        // The drone's position is already subtracted, so the difference is only rotated, as a
        // direction. For a drone at x = 60 with a yaw of 90 degrees, a camera at x = 48 gives z =
        // -12, twelve metres behind.
        return drone->transform()->InverseTransformDirection(rig->transform()->position() -
                                                             drone->transform()->position());
    }
    // The aim point is lookHeight above the drone's origin, not the origin itself. The caller
    // picks the tolerance, wider while the camera is still catching up.
    bool LooksAt(GameObject* drone, float degrees) const {
        const Vector3 pivot = drone->transform()->position() + Vector3::Up() * follow()->lookHeight;
        const Vector3 to = pivot - rig->transform()->position();
        return Vector3::Angle(rig->transform()->forward(), to) < degrees;
    }

    GameObject* rig = nullptr;
    IDroneCamera* camera = nullptr;
};

TEST_F(DroneCameraFollow, EquippingTheRigGivesItOneDroneCamera) {
    ASSERT_NE(camera, nullptr);
    // Equipping the same rig again must not add a second component, and a null rig, passed further
    // down, has to be accepted.
    Helicopter::EquipCamera(rig);
    EXPECT_EQ(rig->GetComponents<DroneCamera>().size(), 1u);
    Helicopter::EquipCamera(nullptr);
}

TEST_F(DroneCameraFollow, StartsBehindAndAboveTheDroneItWasPointedAt) {
    PointAt(heli);
    const Vector3 offset = FromDrone(heli);
    EXPECT_LT(offset.z, -10.0f);
    EXPECT_GT(offset.y, 2.0f);
    EXPECT_NEAR(offset.x, 0.0f, 0.1f);
    EXPECT_TRUE(LooksAt(heli, 10.0f));
}

TEST_F(DroneCameraFollow, KeepsBehindTheDroneAsItTurnsAndFliesAndBacksOffWithSpeed) {
    PointAt(heli);
    Board();
    Hold(HeliControls::kUp, 1.0);
    Hold(HeliControls::kRight, 1.5);
    // Pressed by hand instead of through Hold, because the zoom and offset must be read while the
    // helicopter is still at speed.
    TouchControls::PressButton(std::string(HeliControls::kForward));
    Seconds(5.0);
    EXPECT_GT(follow()->zoom(), 2.0f);
    const float fast = FromDrone(heli).z;
    // Behind the drone z is negative, so a smaller value is farther back. After the stop the
    // offset has to be greater than this one, meaning the camera has come closer again.
    EXPECT_LT(fast, -follow()->distance);
    EXPECT_TRUE(LooksAt(heli, 12.0f));
    TouchControls::ReleaseButton(std::string(HeliControls::kForward));
    Seconds(8.0);
    const Vector3 offset = FromDrone(heli);
    EXPECT_GT(offset.z, fast);
    EXPECT_NEAR(offset.x, 0.0f, 1.0f);
    EXPECT_TRUE(LooksAt(heli, 5.0f));
}

TEST_F(DroneCameraFollow, FollowsTheDroneItWasPointedAtLast) {
    GameObject* other = Helicopter::Build(nullptr, {60.0f, 0.0f, 0.0f}, 90.0f);
    PointAt(heli);
    Frames(2);
    camera->SetDrone(other);
    // Two frames are enough to get behind a drone some 60 m away, so a new target is taken up at
    // once instead of being approached slowly.
    Frames(2);
    EXPECT_EQ(follow()->drone(), other);
    EXPECT_LT(FromDrone(other).z, -10.0f);
    EXPECT_TRUE(LooksAt(other, 10.0f));

    // Pointed at nothing, it stays where it is.
    camera->SetDrone(nullptr);
    // Taken after the target is cleared. The old drone then moves 30 m, and the exact comparison
    // fails on the slightest following.
    const Vector3 at = rig->transform()->position();
    other->transform()->SetPosition({90.0f, 0.0f, 0.0f});
    Seconds(1.0);
    EXPECT_EQ(follow()->drone(), nullptr);
    EXPECT_EQ(rig->transform()->position(), at);
}

TEST_F(DroneCameraFollow, TheViewButtonSwitchesToTheCockpitAndBack) {
    PointAt(heli);
    Frames(2);
    TouchControls::PressButton(std::string(HeliControls::kView));
    Frames(3);
    EXPECT_TRUE(follow()->firstPerson);
    // The cockpit view takes its position from this child but is compared with the helicopter's
    // own rotation.
    const Transform* eye = heli->transform()->Find("Cockpit_View");
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), eye->position()), 0.05f);
    EXPECT_TRUE(Quaternion::Approximately(rig->transform()->rotation(), heli->transform()->rotation(), 1e-3f));
    // Held down, it switches once.
    Frames(10);
    EXPECT_TRUE(follow()->firstPerson);
    TouchControls::ReleaseButton(std::string(HeliControls::kView));
    // The release needs a frame of its own, so that the next press counts as a new one.
    Frames(1);
    TouchControls::PressButton(std::string(HeliControls::kView));
    Frames(3);
    EXPECT_FALSE(follow()->firstPerson);
    EXPECT_LT(FromDrone(heli).z, -10.0f);
}

TEST_F(DroneCameraFollow, AWallBehindTheDronePullsTheChaseViewIn) {
    GameObject* wall = GameObject::Create("Wall");
    // The wall is 1 m thick, so its near face is at z = -7.5. The chase view normally sits more
    // than 10 m back, which would be beyond it.
    wall->transform()->SetPosition({0.0f, 5.0f, -8.0f});
    wall->AddComponent<BoxCollider>()->SetSize({40.0f, 20.0f, 1.0f});
    PointAt(heli);
    Seconds(0.5);
    EXPECT_GT(rig->transform()->position().z, -7.5f);
    EXPECT_TRUE(LooksAt(heli, 10.0f));
}

}  // namespace
}  // namespace qv::test
