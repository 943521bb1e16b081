#pragma once
#include <string>

#include "game/traffic/TrafficTypes.h"
#include "game/vehicles/VehiclePeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class AudioSource;
class Node;

/// A traffic car's driver logic, on the vehicle's root. It never moves the car: it
/// writes throttle (`AIAccel`), steering (`AISteer`) and brake (`AIBrake`), which the
/// car's driving model (`VehicleControl` / `BikeControl`) applies every physics step
/// while `vehicleStatus` is `AI`. The driving model writes back `vehicleSpeed` and the
/// dashboard fields (`currentGear`, `motorRPM`, `powerShift`, the gearbox flags),
/// which the HUD reads from here whatever the status.
///
/// Each step (on frames divisible by `interval`), in this order:
/// - six rays from `raycastPoint` (three ahead, two wide, one behind) slow the car and
///   push its steering away from what they see; something closer than half a metre at
///   the sides, or 5 m ahead, starts a reverse manoeuvre: stand and honk for a few
///   seconds, brake, back up with mirrored steering until the rays have been clear for
///   a second. A car behind one stopped at a light, heading the same way, copies its brake;
/// - the car brakes within 5 m of the player;
/// - path following: a node counts as reached within `nextNodeDistance`; at a
///   junction the car draws one of its ways, never the one it came from; a node that
///   leads into a junction whose light is not green stops it;
/// - it steers for the next node, shifted sideways by its lane offset.
class AIVehicle : public IVehicleState {
public:
    AIVehicle() { vehicleStatus = VehicleStatus::Player; }

    void Start() override;
    void FixedUpdate() override;

    /// Path following: moves on to the next node or junction way.
    void AIControl();
    /// Draws a way of the junction at `currentNode` (not the one at `lastNode`) and
    /// returns its node; with one way, or none but the way back, returns `node`.
    Ref<GameObject> RandomWay(Ref<GameObject> node, int maxWays);
    /// Draws a new lane offset for `node`'s width, unless it was drawn for that width.
    void widthDistanceRefrash(Node* node);

    float forwardSpeed = 1.0f;
    float steerSpeed = 1.0f;
    float nextNodeDistance = 10.0f;
    float rayCastLentgh = 1.0f;
    float rayCastBackLentgh = 1.0f;
    float rayCastAngle = 1.0f;
    bool drawGozmos = true;
    /// The front sensor point (a child of the car).
    Ref<GameObject> raycastPoint;
    /// Physics layers the obstacle rays hit.
    int layerMask = ~0;
    /// Stopped at a light; cars behind copy the brake.
    bool trafficStop = false;
    bool AIActive = true;
    Ref<GameObject> currentNode;
    Ref<GameObject> lastNode;
    Ref<GameObject> nextNode;
    WayMove wayMove = WayMove::Center;
    std::string myStatue;

    // Outputs for the driving model.
    float AIAccel = 0.0f;
    float AISteer = 0.0f;
    bool AIBrake = false;

    bool oneWay = false;
    float widthDistance = 0.0f;
    float minWidthDistance = 0.0f;
    float maxWidthDistance = 0.0f;
    Ref<AudioSource> horn;

    // Written by the driving model for the dashboard.
    bool automaticGear = true;
    bool neutralGear = false;
    int currentGear = 0;
    float motorRPM = 0.0f;
    float powerShift = 0.0f;

    float waitingTime = 0.0f;
    float raycastSteer = 0.0f;
    float currentFwdSpeed = 0.0f;
    float stopTimer = 0.0f;
    float targetAngle = 0.0f;
    int randomWays = 0;
    bool wayActive = false;
    bool waysActive = false;
    bool RearGear = false;
    Ref<GameObject> player;
    Ref<Node> nodeComponenet;
    int interval = 3;
    float hittingTimer = 0.0f;

private:
    /// Game time of this car's last step: its timers advance by the time since then,
    /// not by one physics step, so the waits last as long on the road as they say.
    double m_lastStepTime = -1.0;
};

}  // namespace qv
