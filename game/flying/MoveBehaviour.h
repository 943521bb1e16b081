#pragma once
#include <string>

#include "game/flying/GenericBehaviour.h"
#include "platform/core/Component.h"

namespace qv {

class Rigidbody;

/// The flying hero's walking: the default behaviour, which moves the hero whenever
/// flight is off. The stick moves the hero relative to the camera (a light push
/// walks, a full one runs, the sprint key runs faster), the hero turns smoothly to
/// where it goes and levels out when it stops, and "Jump" jumps while on the ground.
/// In the air the stick only steers, so a hero dropping out of flight keeps its
/// momentum and falls in an arc.
class MoveBehaviour : public Component, public GenericBehaviour {
public:
    MoveBehaviour();

    /// m/s at a light push of the stick.
    float walkSpeed = 2.0f;
    /// m/s at a full push.
    float runSpeed = 6.0f;
    /// m/s at a full push with the sprint key held.
    float sprintSpeed = 9.0f;
    /// Stick deflection up to which the hero walks.
    float walkThreshold = 0.5f;
    /// metres the feet rise at the top of a jump
    float jumpHeight = 1.5f;
    /// m/s² of steering while in the air
    float airControl = 8.0f;
    /// Touch button that jumps.
    std::string jumpButton = "Jump";

    void Awake() override;
    void Start() override;
    void Update() override;

    void LocalFixedUpdate() override;

    /// The planar speed (m/s) the stick asks for at deflection `amount` (0..1).
    float SpeedFor(float amount, bool sprinting) const;

private:
    Rigidbody* Body();

    bool m_jumpRequested = false;
};

}  // namespace qv
