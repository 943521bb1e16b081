#pragma once
#include <string>

#include "game/core/GameplayPeers.h"
#include "game/flying/GenericBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class CapsuleCollider;
class Rigidbody;

/// The flying hero's flight. The toggle (the gameplay controller's delayed call after
/// every mode switch, or the "Fly" touch button) switches gravity off and makes flight
/// the current behaviour; each physics step the hero then accelerates where the camera
/// looks (pitch included), turns smoothly towards that direction and lies along it
/// while the stick is pushed past 0.2, and stands upright and levels out to its last
/// direction when the stick is released, hovering in place. Toggling off brings
/// gravity back, stands the capsule up, resets the camera offsets and hands the hero
/// back to the walking behaviour.
class FlyBehaviour : public IFlightToggle, public GenericBehaviour {
public:
    /// Multiplier of flySpeed that makes the acceleration in m/s².
    static constexpr float kAccelerationScale = 125.0f;
    /// Stick deflection beyond which the hero lies along its flight direction.
    static constexpr float kFlightPoseDeadZone = 0.2f;
    /// Air resistance while flying (per second: each physics step keeps 1 - drag x step
    /// of the velocity). Top speed is the acceleration over the drag: about 17 m/s
    /// cruising and 33 m/s sprinting at the defaults, and a released stick brings the
    /// hero to a hover within a fraction of a second.
    static constexpr float kDefaultFlightDrag = 30.0f;

    FlyBehaviour();

    /// Touch button that toggles flight.
    std::string flyButton = "Fly";
    /// Flight acceleration factor.
    float flySpeed = 4.0f;
    /// Acceleration multiplier while sprinting.
    float sprintFactor = 2.0f;
    /// Camera pitch limit (degrees) while flying.
    float flyMaxVerticalAngle = 60.0f;
    /// Id of the animation parameter "Fly".
    int flyBool = 0;
    /// Flight is on.
    bool fly = false;
    /// The hero's capsule, taken when the behaviour starts.
    Ref<CapsuleCollider> col;

    void Awake() override;
    void Start() override;
    void Update() override;

    void FlyToggle() override;
    bool IsFlying() const override { return fly; }
    void LocalFixedUpdate() override;
    void OnOverride() override;

    /// One physics step of flight with the stick at (h, v); returns the direction flown.
    Vector3 FlyManagement(float h, float v);

    float flightDrag() const { return m_flightDrag; }
    /// Values below 0 are taken as 0.
    void SetFlightDrag(float drag);

private:
    CapsuleCollider* Capsule();
    Rigidbody* Body();
    void StandUpright();

    float m_flightDrag = kDefaultFlightDrag;
};

}  // namespace qv
