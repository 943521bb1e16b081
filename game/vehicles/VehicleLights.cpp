/*
 * Each frame, brings the lamps' active flag into line with the night, touching it only when they
 * differ.
 */
#include "game/vehicles/VehicleLights.h"

#include "game/world/NightLights.h"

namespace qv {

void VehicleLights::Update() {
    GameObject* lamps = lights.Get();
    if (!lamps) return;
    const bool on = NightLights::On();
    if (lamps->activeSelf() != on) lamps->SetActive(on);
}

}  // namespace qv
