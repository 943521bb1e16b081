/*
 * Answers questions about the vehicles in the open scene by walking a freshly fetched list on each
 * call, so nothing is cached between calls. The status queries filter that list by traffic status,
 * light stop and speed. The overlap check first reduces each chassis box to a ground-plane
 * rectangle with a height range, then compares the rectangles pair by pair.
 */
#include "game/traffic/TrafficCensus.h"

#include <array>
#include <cmath>
#include <sstream>

#include "game/traffic/AIVehicle.h"
#include "game/traffic/Node.h"
#include "platform/core/Engine.h"
#include "platform/physics/Colliders.h"

namespace qv {
namespace {

/// A chassis box seen from above: centre, two half axes, and its height range.
struct Footprint {
    float cx, cz;
    std::array<std::array<float, 2>, 2> axis;
    float bottom, top;
};

// Returns false and leaves `out` untouched when the vehicle has no box collider. The half axes
// keep only x and z, so a pitched or rolled car gets a foreshortened rectangle.
bool Chassis(const AIVehicle& car, Footprint& out) {
    const BoxCollider* box = car.gameObject()->GetComponent<BoxCollider>();
    if (!box) return false;
    const Transform* t = car.transform();
    const Vector3 centre = t->TransformPoint(box->center());
    const Vector3 half = Vector3::Scale(box->size(), t->lossyScale()) * 0.5f;
    const Vector3 right = t->right() * half.x;
    const Vector3 forward = t->forward() * half.z;
    out = {centre.x, centre.z, {{{right.x, right.z}, {forward.x, forward.z}}}, centre.y - half.y, centre.y + half.y};
    return true;
}

// Half the footprint's extent along the unit direction (ax, az): the sum of both half axes'
// absolute projections. Half axes (1, 0) and (0, 2) along (0.6, 0.8) reach 0.6 + 1.6 = 2.2.
float Reach(const Footprint& f, float ax, float az) {
    return std::fabs(f.axis[0][0] * ax + f.axis[0][1] * az) + std::fabs(f.axis[1][0] * ax + f.axis[1][1] * az);
}

/// Separating axes of two rectangles: their four edge directions.
bool Overlap(const Footprint& a, const Footprint& b, float slack) {
    // Heights are compared first, so a car on a bridge doesn't overlap the one beneath it.
    if (a.top - slack < b.bottom || b.top - slack < a.bottom) return false;
    const float dx = b.cx - a.cx;
    const float dz = b.cz - a.cz;
    for (const Footprint* f : {&a, &b}) {
        for (const auto& axis : f->axis) {
            const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1]);
            // A half axis with no ground length gives no direction to test and would divide by
            // zero; such a pair counts as apart.
            if (length <= 0.0f) return false;
            const float ax = axis[0] / length;
            const float az = axis[1] / length;
            // One direction with a gap proves the pair apart. Two cars side by side, each 1 m in
            // half width with centres 1.97 m apart, only touch at a slack of 0.05: 1.97 >= 1.95.
            if (std::fabs(dx * ax + dz * az) >= Reach(a, ax, az) + Reach(b, ax, az) - slack) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<AIVehicle*> TrafficCensus::Vehicles() { return FindObjectsOfType<AIVehicle>(); }

// Undoes the 2.7 factor of the game's speed unit: a reported 27 is 10 m/s.
float TrafficCensus::Speed(const AIVehicle& car) { return car.vehicleSpeed / 2.7f; }

int TrafficCensus::Driving() {
    int count = 0;
    for (const AIVehicle* car : Vehicles()) {
        if (car->vehicleStatus == VehicleStatus::AI && Speed(*car) > kDrivingSpeed) ++count;
    }
    return count;
}

std::string TrafficCensus::FirstOverlap() {
    const std::vector<AIVehicle*> cars = Vehicles();
    std::vector<Footprint> prints(cars.size());
    std::vector<bool> has(cars.size());
    // Boxes are measured once per car, before the pair loop, which grows with the square of the
    // car count.
    for (std::size_t i = 0; i < cars.size(); ++i) has[i] = Chassis(*cars[i], prints[i]);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a car with itself.
        for (std::size_t j = i + 1; j < cars.size(); ++j) {
            if (!has[i] || !has[j] || !Overlap(prints[i], prints[j], kOverlapSlack)) continue;
            std::ostringstream out;
            out << cars[i]->gameObject()->name() << " and " << cars[j]->gameObject()->name() << " at " << prints[i].cx
                << " " << prints[i].cz;
            return out.str();
        }
    }
    return {};
}

std::vector<AIVehicle*> TrafficCensus::WaitingAtLights() {
    std::vector<AIVehicle*> waiting;
    for (AIVehicle* car : Vehicles()) {
        // The speed test leaves out cars that have been told to stop but are still rolling up to
        // the light.
        if (car->vehicleStatus == VehicleStatus::AI && car->trafficStop && Speed(*car) < kStandingSpeed) {
            waiting.push_back(car);
        }
    }
    return waiting;
}

std::string TrafficCensus::Describe() {
    std::ostringstream out;
    for (const AIVehicle* car : Vehicles()) {
        if (car->vehicleStatus != VehicleStatus::AI) continue;
        const Vector3 p = car->transform()->position();
        const GameObject* next = car->nextNode.Get();
        const Node* node = car->nodeComponenet.Get();
        out << car->gameObject()->name() << " at " << p.x << " " << p.y << " " << p.z << " speed " << Speed(*car)
            << " m/s, next " << (next ? next->name() : std::string("none")) << (car->trafficStop ? ", at a light" : "")
            << (car->RearGear ? ", backing up" : "") << (node && node->trafficNode ? ", light node" : "") << "\n";
    }
    return out.str();
}

}  // namespace qv
