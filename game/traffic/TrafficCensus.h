#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class AIVehicle;

/// Counts and checks over the vehicles of the open scene, for automation scripts,
/// benchmarks and the debug overlay: how many traffic cars drive, whether any two
/// vehicles overlap, which cars wait at a light.
class TrafficCensus {
public:
    /// m/s: a traffic car faster than this counts as driving
    static constexpr float kDrivingSpeed = 1.0f;
    /// m/s: a car slower than this stands
    static constexpr float kStandingSpeed = 0.5f;
    /// metres: bodies that overlap by less than this only touch
    static constexpr float kOverlapSlack = 0.05f;

    /// Every vehicle (traffic, parked, driven) on an active object.
    static std::vector<AIVehicle*> Vehicles();
    /// Traffic cars (status AI) faster than kDrivingSpeed.
    static int Driving();
    /// The first two vehicles whose chassis boxes overlap, as "A and B at X Y Z", or "".
    static std::string FirstOverlap();
    /// Traffic cars standing at a node whose light is not green, the way into a junction.
    static std::vector<AIVehicle*> WaitingAtLights();
    /// One line per traffic car: position, speed, status and the node it heads for.
    static std::string Describe();
    /// m/s of a vehicle's body (from its reported speed).
    static float Speed(const AIVehicle& car);
};

}  // namespace qv
