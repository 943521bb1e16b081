#pragma once
#include "game/heli/HeliPeers.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

/// Flies the helicopter from the helicopter controls while enabled. Each physics step
/// it reads the buttons (and the stick axes), then:
///   1. vertical: climbs or sinks at a set speed while lift or descend is held, and
///      holds the altitude it had when the button was let go;
///   2. horizontal: pulls the velocity towards the commanded speed along the
///      helicopter's heading (this is also the drag that stops it when nothing is held);
///   3. attitude: turns about the vertical axis at the commanded rate, and tilts the
///      nose into the acceleration and the body into turns.
/// Everything is worked out as accelerations, so the same tuning flies the light
/// boarded body (mass 10) and would fly any other. Disabled, or with its pilot seat
/// empty, it applies nothing: a helicopter nobody flies falls under gravity, lands on
/// its skids and rests. (A helicopter without a pilot seat flies whenever enabled.)
class DroneMovementScript : public IDroneFlight {
public:
    /// m/s while lift is held
    float climbSpeed = 9.0f;
    /// m/s while descend is held
    float descendSpeed = 7.0f;
    /// m/s at full forward
    float maxForwardSpeed = 28.0f;
    /// m/s at full back
    float maxBackSpeed = 10.0f;
    /// degrees per second at full turn
    float turnRate = 75.0f;
    /// per second: how fast the velocity closes on the commanded one
    float horizontalResponse = 1.2f;
    float verticalResponse = 3.0f;
    /// m/s², cap on the horizontal push
    float maxHorizontalAccel = 14.0f;
    /// m/s² above hovering, cap on the climb push
    float maxClimbAccel = 12.0f;
    /// m/s², downward push on top of gravity when a climb has to stop
    float maxSinkAccel = 6.0f;
    /// per second: how hard the hover pulls back to the held altitude
    float holdGain = 2.0f;
    /// degrees of nose-down at full forward acceleration
    float maxPitchTilt = 16.0f;
    /// degrees of bank at full turn
    float maxBankTilt = 12.0f;
    /// per second: how fast the body turns to the wanted attitude
    float attitudeGain = 4.0f;
    /// per second: how fast the turn rate closes on the wanted one
    float angularResponse = 8.0f;
    /// metres above which lift does nothing
    float maxAltitude = 260.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// True while someone is aboard to fly it.
    bool Piloted() const;

    /// The altitude the hover is holding.
    float holdAltitude() const { return m_holdAltitude; }

private:
    struct Sticks {
        float lift = 0.0f;
        float turn = 0.0f;
        float pitch = 0.0f;
    };
    static Sticks ReadControls();
    void Climb(Rigidbody& body, float lift, float dt);
    void Cruise(Rigidbody& body, float pitch);
    void Steer(Rigidbody& body, const Sticks& sticks);

    Ref<Rigidbody> m_body;
    Ref<IPilotSeat> m_seat;
    float m_holdAltitude = 0.0f;
};

}  // namespace qv
