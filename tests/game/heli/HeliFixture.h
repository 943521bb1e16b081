#pragma once
#include <cmath>
#include <string>
#include <string_view>

#include "game/heli/Ballon_Spider.h"
#include "game/heli/DroneMovementScript.h"
#include "game/heli/DronePropellers.h"
#include "game/heli/Helicopter.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// A flat ground with one helicopter parked on it, and the boarding steps the hero's
/// buttons take (flight and rotors on, mass 10) and their reverse.
class HeliFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        GameObject::Create("Ears")->AddComponent<AudioListener>();
        heli = Helicopter::Build(nullptr, {0.0f, 0.0f, 0.0f}, 0.0f);
        body = heli->GetComponent<Rigidbody>();
        flight = heli->GetComponent<DroneMovementScript>();
        propellers = heli->GetComponent<DronePropellers>();
        seat = heli->GetComponent<IPilotSeat>();
        // Let it settle on its skids.
        Seconds(1.0);
    }

    void Board() {
        flight->SetEnabled(true);
        propellers->SetEnabled(true);
        body->SetMass(10.0f);
        // No gameplay controller here, so no pilot model shows; the seat is taken all the same.
        if (!seat->Occupied()) seat->PlayerPrefab();
    }
    void Leave() {
        flight->SetEnabled(false);
        body->SetMass(Helicopter::kParkedMass);
        propellers->SetEnabled(false);
        seat->DestroyPlayerPrefab();
    }
    /// Holds `control` for `seconds`, then lets go.
    static void Hold(std::string_view control, double seconds) {
        TouchControls::PressButton(std::string(control));
        Seconds(seconds);
        TouchControls::ReleaseButton(std::string(control));
        Frames(1);
    }
    float Yaw() const {
        const Vector3 f = heli->transform()->forward();
        return std::atan2(f.x, f.z) * Mathf::kRad2Deg;
    }

    GameObject* heli = nullptr;
    Rigidbody* body = nullptr;
    DroneMovementScript* flight = nullptr;
    DronePropellers* propellers = nullptr;
    IPilotSeat* seat = nullptr;
};

}  // namespace qv::test
