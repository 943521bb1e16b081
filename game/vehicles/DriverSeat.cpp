/*
 * Checks the driver against the state in CarComponents on physics steps and acts only while a
 * driver is assigned. With the driving flag set he is returned to his seat; with it cleared,
 * ThrowOut hands him over to physics. ThrowOut also empties the driver reference, and that alone
 * stops the next step from throwing him out again.
 */
#include "game/vehicles/DriverSeat.h"

#include "game/traffic/CarComponents.h"
#include "game/world/Layers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr std::size_t kCry = 1;

}  // namespace

void DriverSeat::Awake() { m_parts = GetComponent<CarComponents>(); }

void DriverSeat::FixedUpdate() {
    CarComponents* parts = m_parts.Get();
    if (!parts || !parts->driver) return;
    // An interval of 0 or less becomes 1, since the modulo below cannot divide by zero; an
    // interval of 5 lets frames 0, 5 and 10 through.
    const int interval = parts->interval > 0 ? parts->interval : 1;
    if (Time::frameCount() % interval != 0) return;
    GameObject* seat = parts->sitPoint.Get();
    if (!parts->driving) {
        ThrowOut();
        return;
    }
    // The driver rides in the seat as its child; put him back should anything have moved him.
    GameObject* driver = parts->driver.Get();
    if (seat && driver->transform()->parent() != seat->transform()) {
        driver->transform()->SetParent(seat->transform(), false);
    }
}

// Relies on FixedUpdate having checked the parts and the driver; neither is tested again here.
void DriverSeat::ThrowOut() {
    CarComponents* parts = m_parts.Get();
    GameObject* driver = parts->driver.Get();
    driver->transform()->SetParent(nullptr, true);
    if (GameObject* handle = parts->handleTrigger.Get()) {
        driver->transform()->SetPositionAndRotation(handle->transform()->position(), handle->transform()->rotation());
    }
    // Out on the street he is a body among the people, no longer part of the vehicle.
    driver->SetLayer(kLayerPedestrian);
    for (Rigidbody* body : driver->GetComponentsInChildren<Rigidbody>(true)) body->SetIsKinematic(false);
    for (Collider* shape : driver->GetComponentsInChildren<Collider>(true)) {
        shape->gameObject()->SetLayer(kLayerPedestrian);
        shape->SetEnabled(true);
    }
    if (auto* voice = driver->GetComponent<AudioSource>()) {
        // Entry 1 needs at least two clips; VehicleAssembly::Equip supplies a punch and a kick, so
        // the kick is heard.
        if (parts->deathSoundClips.size() > kCry) {
            voice->SetClip(parts->deathSoundClips[kCry]);
            voice->Play();
        } else {
            Log::Warning("DriverSeat on '" + name() + "': the vehicle has no second death sound for its driver");
        }
    }
    Destroy(driver, kRemoveDelay);
    // He still exists during the delay, so the reference has to go now rather than with him.
    parts->driver = Ref<GameObject>();
}

}  // namespace qv
