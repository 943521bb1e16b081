/*
 * Builds vehicles from their templates and checks them at three stages: parts present after
 * spawning, behaviour while standing, and what happens when the driver is thrown out or the
 * vehicle is wrecked. Traffic templates come with a seated driver and parked ones are empty, which
 * decides many of the expectations. Faulty templates are passed through the filter to show that
 * they are dropped with a log message. Objects expected to disappear are held through Ref, which
 * turns false once its object is destroyed.
 */
#include <gtest/gtest.h>

#include "game/combat/DamageManager.h"
#include "game/core/Tags.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/VehicleControl.h"
#include "game/vehicles/VehicleLights.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/world/Layers.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace qv::test {
namespace {

class VehicleTemplatesTest : public VehicleTest {};

TEST_F(VehicleTemplatesTest, EveryTemplateBuildsADrivableTaggedVehicleWithItsParts) {
    // One template together with what it should produce: whether it belongs to traffic, which
    // implies a driver and a running status, and how many wheels it stands on.
    struct Case {
        Prefab prefab;
        bool traffic;
        int wheels;
    };
    std::vector<Case> cases;
    for (const Prefab& p : VehicleTemplates::TrafficVehicleTemplates()) {
        // The bike is the one two-wheeled entry in the traffic list, and it is told apart by its
        // name.
        cases.push_back({p, true, p.name == "TrafficBike" ? 2 : 4});
    }
    for (int look = 0; look < VehicleTemplates::CarLookCount(); ++look) {
        cases.push_back({VehicleTemplates::ParkedCarTemplate(look, Color(0.5f, 0.5f, 0.5f)), false, 4});
    }
    cases.push_back({VehicleTemplates::ParkedBikeTemplate(), false, 2});
    ASSERT_GE(VehicleTemplates::CarLookCount(), 3);
    // Traffic holds one car for each look plus the bike, so three looks would make four templates.
    ASSERT_EQ(VehicleTemplates::TrafficVehicleTemplates().size(),
              static_cast<std::size_t>(VehicleTemplates::CarLookCount() + 1));

    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab.name);
        GameObject* v = Spawn(c.prefab, {x, 0.3f, 0.0f});
        // Spacing the vehicles 8 m apart keeps them from touching while they settle side by side.
        x += 8.0f;
        // An empty answer means that the template's result is usable; otherwise the text says what
        // is wrong.
        EXPECT_EQ(VehicleTemplates::Problem(v), "");
        EXPECT_TRUE(v->CompareTag(Tags::kVehicle));
        EXPECT_EQ(v->layer(), kLayerVehicle);
        EXPECT_EQ(v->GetComponent<RaycastVehicle>()->wheelCount(), c.wheels);
        EXPECT_NE(v->GetComponent<AudioSource>(), nullptr) << "horn";
        AIVehicle* state = State(v);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->vehicleStatus, c.traffic ? VehicleStatus::AI : VehicleStatus::EmptyOff);
        // This must be fatal, because the next line goes through the reference.
        ASSERT_TRUE(state->raycastPoint);
        EXPECT_GT(state->raycastPoint->transform()->localPosition().z, 1.0f) << "at the front bumper";
        EXPECT_TRUE(state->horn);
        auto* parts = v->GetComponent<CarComponents>();
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(parts->sitPoint && parts->handleTrigger && parts->handleTrigger1);
        EXPECT_EQ(parts->cameraViewSetting.cameraViews.size(), 2u);
        EXPECT_GE(parts->deathSoundClips.size(), 2u);
        EXPECT_EQ(parts->driving, c.traffic);
        EXPECT_EQ(static_cast<bool>(parts->driver), c.traffic) << "traffic forms carry a driver, parked ones none";
        if (c.traffic) {
            GameObject* driver = parts->driver.Get();
            EXPECT_TRUE(driver->transform()->IsChildOf(*parts->sitPoint->transform()));
            const auto bodies = driver->GetComponentsInChildren<Rigidbody>();
            // A seated driver is moved as one kinematic body, and the count is asserted first
            // because the next line indexes the list.
            ASSERT_EQ(bodies.size(), 1u) << "one body for the whole driver";
            EXPECT_TRUE(bodies[0]->isKinematic());
            // Passing true includes inactive children. The limb colliders exist already but stay
            // switched off, so the seated driver cannot push against the car.
            const auto limbs = driver->GetComponentsInChildren<Collider>(true);
            EXPECT_GE(limbs.size(), 10u);
            for (const Collider* col : limbs) EXPECT_FALSE(col->enabled());
        }
        const bool doors = c.wheels == 4;
        // Cars need both doors. For the bike the combined condition must be false.
        EXPECT_EQ(static_cast<bool>(parts->door) && static_cast<bool>(parts->door1), doors);
        EXPECT_NE(v->GetComponentInChildren<DamageManager>(), nullptr);
    }
    // The standing checks come after the loop, so one wait serves the whole row of vehicles.
    Seconds(1.5);
    for (GameObject* v : GameObject::FindGameObjectsWithTag(Tags::kVehicle)) {
        // Other objects can carry the vehicle tag too, such as the handle triggers of parked cars,
        // and those have no wheels to test.
        if (!v->GetComponent<RaycastVehicle>()) continue;
        SCOPED_TRACE(v->name());
        EXPECT_EQ(v->GetComponent<RaycastVehicle>()->GroundedWheels(), v->GetComponent<RaycastVehicle>()->wheelCount());
        EXPECT_GT(v->transform()->up().y, 0.97f) << "stands on its wheels";
        // Traffic vehicles are left out of this check because their status lets them drive.
        if (State(v)->vehicleStatus == VehicleStatus::EmptyOff) {
            EXPECT_LT(Speed(v), 0.3f) << "parked, it stays put";
        }
    }
}

TEST_F(VehicleTemplatesTest, ATemplateWithoutWheelsIsLeftOutWithAnErrorNamingIt) {
    // This template builds a complete car and then strips its wheels, so the missing wheels are
    // the one thing that can get it refused.
    const Prefab wheelless{"Cardboard_Car", [] {
                               GameObject* root = VehicleTemplates::ParkedCarTemplate(0, Color(1, 1, 1)).build();
                               root->GetComponent<RaycastVehicle>()->SetEnabled(false);
                               Engine::Get().DestroyImmediate(root->GetComponent<RaycastVehicle>());
                               return root;
                           }};
    // With no build function there is nothing to construct, and the filter has to cope with that
    // as well.
    const Prefab empty{"Nothing", nullptr};
    std::vector<Prefab> all = VehicleTemplates::TrafficVehicleTemplates();
    const std::size_t good = all.size();
    // Placing a bad entry inside the list and another at its end shows that the good ones around
    // them are kept.
    all.insert(all.begin() + 1, wheelless);
    all.push_back(empty);
    const int errorsBefore = Engine::Get().errorCount();

    const std::vector<Prefab> usable = VehicleTemplates::Usable(all);
    ASSERT_EQ(usable.size(), good);
    for (const Prefab& p : usable) EXPECT_NE(p.name, "Cardboard_Car");
    EXPECT_TRUE(Log::Contains("vehicle template 'Cardboard_Car' is left out: it has no wheels"));
    EXPECT_TRUE(Log::Contains("vehicle template 'Nothing' is left out"));
    // Refusing a template writes to the log but must not raise the engine's error count.
    EXPECT_EQ(Engine::Get().errorCount(), errorsBefore) << "refused, not crashed";
    // The probes built to check them are gone, and nothing of them woke.
    Frames(2);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(Tags::kVehicle).size(), 0u);
}

TEST_F(VehicleTemplatesTest, ClearingDrivingThrowsTheDriverOutAsARagdollThatGoesTwoSecondsLater) {
    GameObject* car = Spawn(VehicleTemplates::TrafficCarTemplate(0));
    auto* parts = car->GetComponent<CarComponents>();
    Seconds(1.0);
    // The reference is copied because the car drops its own one on ejection, while the test still
    // has to follow the driver.
    Ref<GameObject> driver = parts->driver;
    ASSERT_TRUE(driver);
    const Vector3 seated = driver->transform()->position();
    Seconds(1.0);
    EXPECT_LT((driver->transform()->position() - seated).Magnitude(), 0.05f) << "rides in the seat";

    parts->driving = false;
    // A few frames are enough for the car to notice the cleared flag and finish the ejection.
    Frames(4);
    ASSERT_TRUE(driver) << "still lying there";
    EXPECT_FALSE(parts->driver);
    EXPECT_EQ(driver->transform()->parent(), nullptr) << "out of the car";
    // The driver lands beside the door handle rather than inside the body of the car.
    EXPECT_LT((driver->transform()->position() - parts->handleTrigger->transform()->position()).Magnitude(), 0.6f);
    // Leaving kinematic mode and switching the limb colliders on hands the driver over to physics,
    // so he can fall and come to rest on the ground.
    EXPECT_FALSE(driver->GetComponent<Rigidbody>()->isKinematic());
    for (const Collider* col : driver->GetComponentsInChildren<Collider>(true)) EXPECT_TRUE(col->enabled());
    EXPECT_EQ(driver->GetComponent<AudioSource>()->clip(), parts->deathSoundClips[1]);
    Seconds(1.0);
    EXPECT_LT(driver->transform()->position().y, 0.6f) << "fallen to the ground";
    // Together with the four frames and the second above, this makes about 2.3 s since the flag
    // was cleared, just past the two-second lifetime.
    Seconds(1.2);
    EXPECT_FALSE(driver);
    EXPECT_TRUE(car->GetComponent<RaycastVehicle>()->GroundedWheels() == 4) << "the car is left as it was";
}

TEST_F(VehicleTemplatesTest, LampsLightAtNightOnly) {
    GameObject* car = Spawn(VehicleTemplates::TrafficCarTemplate(1));
    GameObject* lamps = car->GetComponent<VehicleLights>()->lights.Get();
    ASSERT_NE(lamps, nullptr);
    Frames(2);
    EXPECT_FALSE(lamps->activeSelf());
    // The night level is global, so the lamps react to it without being told directly. The fixture
    // puts it back to zero afterwards.
    NightLights::level = 1.0f;
    Frames(1);
    EXPECT_TRUE(lamps->activeSelf());
    NightLights::level = 0.2f;
    Frames(1);
    EXPECT_FALSE(lamps->activeSelf());
}

TEST_F(VehicleTemplatesTest, AWreckedTrafficCarLosesItsDriverStateAndBalanceAndGoes) {
    // A parked car long asleep at the kerb wrecks the same way.
    for (const Prefab& prefab : {VehicleTemplates::TrafficCarTemplate(2), VehicleTemplates::TrafficBikeTemplate(),
                                 VehicleTemplates::ParkedCarTemplate(1, Color(0.2f, 0.2f, 0.2f))}) {
        SCOPED_TRACE(prefab.name);
        GameObject* car = Spawn(prefab);
        // Three seconds give the parked car time to fall asleep, so the wreck also has to wake a
        // resting body.
        Seconds(3.0);
        const Vector3 before = car->transform()->position();
        // The raw pointer must not be used once the vehicle is destroyed, so its disappearance is
        // checked through this handle.
        Ref<GameObject> handle(car);
        auto* parts = car->GetComponent<CarComponents>();
        auto* health = car->GetComponentInChildren<DamageManager>();
        ASSERT_NE(health, nullptr);
        // One point more than the remaining health is certain to wreck it.
        health->ApplyDamage(health->HP + 1);

        // No frame has run since the blow, so the status, the driving flag and the tags must
        // change inside the damage call itself. Untagging the handles means that the wreck can no
        // longer be entered.
        EXPECT_EQ(State(car)->vehicleStatus, VehicleStatus::EmptyOff);
        EXPECT_FALSE(parts->driving);
        EXPECT_TRUE(parts->handleTrigger->CompareTag("Untagged"));
        EXPECT_TRUE(parts->handleTrigger1->CompareTag("Untagged"));
        // Cars and bikes have different driving models, and the cast gives both branches the
        // common interface type so that one expectation serves them both.
        auto* centre = car->GetComponent<VehicleControl>()
                           ? static_cast<IVehicleCentre*>(car->GetComponent<VehicleControl>())
                           : car->GetComponent<BikeControl>();
        // A centre of mass 2 m above the origin makes the vehicle top-heavy, which is how it loses
        // its balance.
        EXPECT_EQ(centre->shiftCentre(), Vector3(0.0f, 2.0f, 0.0f));
        // The shifted centre reaches the rigid body when the driving model next runs, so simulated
        // time has to pass before it is read.
        Seconds(0.5);
        EXPECT_EQ(car->GetComponent<Rigidbody>()->centerOfMass(), Vector3(0.0f, 2.0f, 0.0f))
            << "the driving model moves the body's centre of mass";
        EXPECT_TRUE(State(car)->neutralGear) << "engine off";
        EXPECT_FALSE(parts->driver) << "the driver is thrown out";
        EXPECT_GT((car->transform()->position() - before).Magnitude(), 0.5f) << "shoved";
        Seconds(2.0);
        EXPECT_FALSE(handle) << "destroyed 2 s after the wreck";
    }
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

}  // namespace
}  // namespace qv::test
