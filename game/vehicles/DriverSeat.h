#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

class CarComponents;

/// Keeps a traffic vehicle's driver in the seat and throws him out when the vehicle
/// stops being driven by him (the hero took it, or it was wrecked): every physics step,
/// on frames divisible by `CarComponents.interval`, while `driving` the driver sits at
/// `sitPoint`; once it is cleared the driver is put down at `handleTrigger`, falls as a
/// ragdoll (every body under him free, every collider on), cries out with entry 1 of
/// `deathSoundClips`, leaves the vehicle and is gone 2 s later.
class DriverSeat : public Component {
public:
    /// seconds a thrown-out driver lies before he is removed
    static constexpr float kRemoveDelay = 2.0f;

    void Awake() override;
    void FixedUpdate() override;

private:
    void ThrowOut();

    Ref<CarComponents> m_parts;
};

}  // namespace qv
