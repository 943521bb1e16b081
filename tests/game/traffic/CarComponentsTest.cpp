/*
 * Checks how CarComponents holds a driver in a moving car and how it throws him out once driving
 * is cleared. The set-up builds car, seat, door handle and a driver with one limb, wires them into
 * the component and runs two frames, so each test starts with a seated driver. The tests then
 * change the car or the driving flag, let frames pass and read the driver's parent, limb and pose
 * component.
 */
#include "game/assets/HumanoidPoser.h"
#include "game/traffic/CarComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A car with a seated driver whose limbs are a kinematic body with its collider off.
class CarDriverTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        car = GameObject::Create("Car");
        car->transform()->SetPosition({5.0f, 0.0f, 0.0f});
        seat = GameObject::Create("Seat", car->transform());
        seat->transform()->SetLocalPosition({-0.4f, 0.5f, 0.0f});
        handle = GameObject::Create("Handle", car->transform());
        // In the world the handle is at (3.9, 0, 0.4) and the driver at (4.6, 0.5, 0), about 0.95
        // m apart. A driver who was merely unparented at the seat would therefore fail the
        // half-metre check at the door.
        handle->transform()->SetLocalPosition({-1.1f, 0.0f, 0.4f});
        man = GameObject::Create("Driver", seat->transform());
        poser = man->AddComponent<HumanoidPoser>();
        GameObject* limb = GameObject::Create("Limb", man->transform());
        limbBody = limb->AddComponent<Rigidbody>();
        limbBody->SetIsKinematic(true);
        limbShape = limb->AddComponent<CapsuleCollider>();
        limbShape->SetEnabled(false);
        parts = car->AddComponent<CarComponents>();
        parts->sitPoint = seat;
        parts->handleTrigger = handle;
        parts->driver = man;
        // Two separate clips, so that comparing pointers shows which of them was chosen.
        parts->deathSoundClips = {ClipSynth::Tone("a", 440.0f, 0.2f), ClipSynth::Tone("b", 220.0f, 0.3f)};
        Frames(2);
    }

    GameObject* car = nullptr;
    GameObject* seat = nullptr;
    GameObject* handle = nullptr;
    GameObject* man = nullptr;
    Rigidbody* limbBody = nullptr;
    CapsuleCollider* limbShape = nullptr;
    CarComponents* parts = nullptr;
    HumanoidPoser* poser = nullptr;
};

TEST_F(CarDriverTest, ADrivingDriverStaysInTheSeat) {
    car->transform()->SetPosition({20.0f, 0.0f, 3.0f});
    Frames(10);
    EXPECT_EQ(man->parent(), seat);
    EXPECT_TRUE(limbBody->isKinematic());
    EXPECT_FALSE(limbShape->enabled());
}

TEST_F(CarDriverTest, ClearingDrivingThrowsTheDriverOutAtTheDoorAsARagdoll) {
    parts->driving = false;
    Frames(4);  // within the step interval
    // The Ref follows the object's lifetime and tests false once it is destroyed; the plain
    // pointer would dangle after that.
    const Ref<GameObject> thrown(man);
    EXPECT_EQ(man->parent(), nullptr);
    EXPECT_EQ(parts->driver.Get(), nullptr);
    EXPECT_LT(Vector3::Distance(man->transform()->position(), handle->transform()->position()), 0.5f)
        << "he falls from the door";
    EXPECT_FALSE(limbBody->isKinematic());
    EXPECT_TRUE(limbShape->enabled());
    EXPECT_FALSE(poser->enabled()) << "nothing holds his limbs in a pose";
    const auto* voice = man->GetComponent<AudioSource>();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->clip(), parts->deathSoundClips[1]);
    const float limbAt = limbBody->transform()->position().y;
    Seconds(0.5);
    // There is no ground in this scene, so nothing stops the limb; free fall covers about 1.2 m in
    // half a second.
    EXPECT_LT(limbBody->transform()->position().y, limbAt - 0.5f) << "he falls";
    // About 1.57 s have passed since driving was cleared, so he must still exist. The next 0.7 s
    // bring it to 2.27 s, past his two-second life.
    Seconds(1.0);
    EXPECT_TRUE(thrown);
    Seconds(0.7);
    EXPECT_FALSE(thrown) << "gone 2 s later";
}

}  // namespace
}  // namespace qv::test
