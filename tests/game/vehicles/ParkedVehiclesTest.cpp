/*
 * Loads the city scene, collects the vehicles parked under its "Vehicles" object and, after two
 * simulated seconds, checks that each one stands still and upright on its wheels. The same pass
 * confirms that a parked vehicle is empty, switched off and tagged so that it can be entered. The
 * loop uses fatal assertions for the parts it dereferences next, so one incomplete vehicle ends
 * the test.
 */
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/core/Tags.h"
#include "game/scenes/GameScenes.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/ParkedVehicles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "tests/support/CitySceneTest.h"

namespace qv::test {
namespace {

class ParkedVehiclesCity : public CitySceneTest {};

TEST_F(ParkedVehiclesCity, TheCitysParkedVehiclesAreEnterableAndRestOnTheRoad) {
    GameObject* vehicles = GameObject::Find("Vehicles");
    ASSERT_NE(vehicles, nullptr);
    std::vector<GameObject*> parked;
    // The direct children are gathered before time runs, so the checks cover what the scene placed
    // there itself.
    for (int i = 0; i < vehicles->childCount(); ++i) parked.push_back(vehicles->GetChild(i));
    ASSERT_GE(parked.size(), 12u);
    EXPECT_NE(vehicles->transform()->Find("Car_0"), nullptr);
    EXPECT_NE(vehicles->transform()->Find("Bike_0"), nullptr);
    // Suspension needs time to settle, otherwise the wheel contact and speed readings would catch
    // the drop.
    Seconds(2.0);
    for (GameObject* v : parked) {
        SCOPED_TRACE(v->name());
        EXPECT_TRUE(v->CompareTag(Tags::kVehicle));
        const auto* state = v->GetComponent<AIVehicle>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->vehicleStatus, VehicleStatus::EmptyOff);
        const auto* parts = v->GetComponent<CarComponents>();
        ASSERT_NE(parts, nullptr);
        EXPECT_FALSE(parts->driver) << "nobody inside";
        EXPECT_TRUE(parts->handleTrigger->CompareTag(Tags::kVehicle)) << "can be entered";
        const auto* wheels = v->GetComponent<RaycastVehicle>();
        EXPECT_EQ(wheels->GroundedWheels(), wheels->wheelCount()) << "stands on the road";
        EXPECT_LT(v->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.3f);
        // The y part of the up vector is the cosine of the tilt, so 0.97 allows roughly 14
        // degrees.
        EXPECT_GT(v->transform()->up().y, 0.97f);
    }
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

}  // namespace
}  // namespace qv::test
