#pragma once
#include <string>

#include "game/powers/AimAtView.h"
#include "game/powers/Powers.h"
#include "game/powers/WeaponController.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/DrivingBuilder.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/weapons/WeaponLauncher.h"
#include "platform/render/Renderer.h"
#include "platform/services/Reachability.h"
#include "platform/ui/OffScreenIndicator.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {

/// A parked car as the drivable templates carry it: a body on the vehicle layer, the
/// traffic state, the enterable parts with a handle at each front door (the driver's
/// on the left), a seat, a driver and two extra camera views.
struct TestCar {
    GameObject* root = nullptr;
    GameObject* handle = nullptr;
    GameObject* handle1 = nullptr;
    GameObject* seat = nullptr;
    GameObject* driver = nullptr;
    CarComponents* parts = nullptr;
    AIVehicle* traffic = nullptr;

    static GameObject* Child(GameObject* root, const char* name, Vector3 local) {
        GameObject* child = GameObject::Create(name, root->transform());
        child->transform()->SetLocalPosition(local);
        return child;
    }

    static TestCar Build(Vector3 at, VehicleStatus status) {
        TestCar car;
        car.root = GameObject::Create("Car");
        car.root->SetTag("Vehicle");
        car.root->SetLayer(kLayerVehicle);
        car.root->transform()->SetPosition(at);
        auto* body = car.root->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* shell = car.root->AddComponent<BoxCollider>();
        shell->SetSize({1.8f, 1.4f, 4.2f});
        shell->SetCenter({0.0f, 0.7f, 0.0f});
        car.handle = Child(car.root, "Handle", {-1.0f, 1.0f, 0.4f});
        car.handle1 = Child(car.root, "Handle1", {1.0f, 1.0f, 0.4f});
        for (GameObject* h : {car.handle, car.handle1}) {
            h->SetTag("Vehicle");
            h->SetLayer(kLayerVehicle);
            auto* zone = h->AddComponent<BoxCollider>();
            zone->SetSize({0.4f, 1.0f, 1.0f});
            zone->SetIsTrigger(true);
        }
        car.seat = Child(car.root, "Seat", {-0.4f, 0.5f, 0.0f});
        car.driver = Child(car.root, "Driver", {-0.4f, 0.5f, 0.0f});
        car.traffic = car.root->AddComponent<AIVehicle>();
        car.traffic->vehicleStatus = status;
        car.parts = car.root->AddComponent<CarComponents>();
        car.parts->handleTrigger = car.handle;
        car.parts->handleTrigger1 = car.handle1;
        car.parts->sitPoint = car.seat;
        car.parts->driver = car.driver;
        car.parts->cameraViewSetting.cameraViews = {Child(car.root, "Bonnet_View", {0.0f, 1.3f, 1.5f}),
                                                    Child(car.root, "Roof_View", {0.0f, 3.0f, -1.0f})};
        return car;
    }
};

/// The ground hero with his powers (six launchers: the laser, three hand guns and the
/// two from a vehicle), his way into vehicles, the driving camera, the driving inputs'
/// holder with its buttons, an off-screen indicator and a stand-in advert manager, on
/// the wide floor of HeroTest; a car is parked with its driver's door beside him.
class DrivingTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Reachability::Reset();
        ads = GameObject::Create("Ads")->AddComponent<FakeAdvertManager>();
        walkingEye = rig->transform()->Find("Pivot/Camera")->gameObject()->GetComponent<Camera>();
        Engine& engine = Engine::Get();
        engine.BeginBatch();
        powers = Powers::Equip(hero, parts, rig);
        DrivingBuilder::AddVehicleLaunchers(hero, walkingEye->gameObject());
        drivingRig = DrivingBuilder::BuildCamera("Vehicle_Cam");
        entry = hero->AddComponent<DriveVehicle>();
        entry->walkingCamera = rig;
        entry->vehicleCamera = drivingRig->GetComponent<VehicleCamera>();
        getIn = UiFactory::Button(canvas, "Get_In", UiPlace::Fill(), "GET IN")->gameObject();
        getIn->SetActive(false);
        entry->getInButton = getIn;
        getOut = UiFactory::Button(canvas, "Get_Out", UiPlace::Fill(), "GET OUT")->gameObject();
        indicator =
            UiFactory::Element(canvas, "Arrows", UiPlace::Fill())->gameObject()->AddComponent<OffScreenIndicator>();
        indicator->camera = walkingEye;
        engine.EndBatch();
        control = GameControl::manager.Get();
        // The holder woke before the advert manager existed; the scene's wakes later.
        control->mediation = ads;
        control->vehicleCamera = drivingRig->GetComponent<VehicleCamera>();
        control->Vehicle_Camera = drivingRig->GetComponent<Camera>();
        control->Third_Person_Camera = walkingEye;
        control->getInVehicle = getIn;
        control->Get_Out_Vehicle = getOut;
        control->offscreenobj = indicator;
        car = TestCar::Build({2.0f, 0.0f, 0.0f}, VehicleStatus::EmptyOff);
        Frames(3);
    }

    WeaponController* controller() const { return powers.controller; }
    WeaponLauncher* launcher(int i) const { return controller()->WeaponLists[static_cast<std::size_t>(i)].Get(); }
    GameObject* View(int i) const { return launcher(i)->GetComponent<AimAtView>()->view.Get(); }
    int ActiveLaunchers() const {
        int active = 0;
        for (const auto& l : controller()->WeaponLists) active += l && l->gameObject()->activeSelf() ? 1 : 0;
        return active;
    }
    bool HeroShown() const {
        for (const Renderer* r : hero->GetComponentsInChildren<Renderer>(true)) {
            if (r->enabled()) return true;
        }
        return false;
    }

    FakeAdvertManager* ads = nullptr;
    Camera* walkingEye = nullptr;
    PowerParts powers;
    GameObject* drivingRig = nullptr;
    DriveVehicle* entry = nullptr;
    GameObject* getIn = nullptr;
    GameObject* getOut = nullptr;
    OffScreenIndicator* indicator = nullptr;
    GameControl* control = nullptr;
    TestCar car;
};

}  // namespace qv::test
