/*
 * Turns road nodes and obstacle rays into throttle, steering and brake for a traffic car.
 * FixedUpdate clears the brake, reads the rays, advances the reverse manoeuvre, sets throttle and
 * steering, calls AIControl to follow the path and last aims at nextNode. At a junction AIControl
 * lets RandomWay choose the way and with it the direction of travel, while widthDistanceRefrash
 * supplies the sideways offset. The order matters: AIControl may brake after the throttle is
 * worked out, and the angle computed last is steered by in the next step.
 */
#include "game/traffic/AIVehicle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "game/traffic/AIContoller.h"
#include "game/traffic/Node.h"
#include "game/traffic/WaysControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

enum class RayReaction { Left, Front, Right, Rear };

// A ray's place in the table matters too: it sets the start point, and a later ray overwrites the
// steering an earlier one set for the same side.
struct SensorRay {
    /// sideways spread, times rayCastAngle
    float angle;
    /// length, times rayCastLentgh (negative: behind, times rayCastBackLentgh)
    float length;
    RayReaction reaction;
};

/// Rays 0..5 start at x = -1, 0, 1, -1, 0, 1 along the sensor's right axis.
constexpr std::array<SensorRay, 6> kRays = {{
    {-1.0f, 7.0f, RayReaction::Left},
    {0.0f, 10.0f, RayReaction::Front},
    {1.0f, 7.0f, RayReaction::Right},
    {-3.0f, 6.0f, RayReaction::Left},
    {0.0f, 0.0f, RayReaction::Rear},
    {3.0f, 6.0f, RayReaction::Right},
}};

/// The two directions of travel are "NextPoint" (towards the path's start junction)
/// and "PreviousPoint" (towards its end junction), as recorded at each junction.
bool Opposite(const std::string& a, const std::string& b) {
    // An empty state is opposite to nothing, so a car whose myStatue is still empty stops at no
    // light.
    return (a == "NextPoint" && b == "PreviousPoint") || (a == "PreviousPoint" && b == "NextPoint");
}

/// A way node's name as a number: 1 sends the car along nextNode links, 2 and up
/// along previousNode links.
int WayNumber(const GameObject& way) {
    const std::string& name = way.name();
    int number = 0;
    // The whole name must parse: "2" gives 2, while "2b" or an empty name warns and counts as 1.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) {
        Log::Warning("junction way '" + name +
                     "' is not named by a number; cars take it along its next links (name way nodes 1, 2, ...)");
        return 1;
    }
    return number;
}

}  // namespace

void AIVehicle::Start() {
    AIContoller* registry = AIContoller::manager.Get();
    player = registry ? registry->player : Ref<GameObject>();
    currentFwdSpeed = forwardSpeed;
    if (vehicleStatus == VehicleStatus::AI) {
        AIActive = true;
        if (GameObject* node = currentNode.Get()) {
            if (Node* n = node->GetComponent<Node>(); n && n->mode == "OnWay") oneWay = true;
        }
    } else {
        AIActive = false;
    }
}

void AIVehicle::FixedUpdate() {
    if (!AIActive || vehicleStatus != VehicleStatus::AI) return;
    const std::uint64_t every = interval > 0 ? static_cast<std::uint64_t>(interval) : 1u;
    if (Time::frameCount() % every != 0) return;
    // The step runs on one frame in `interval`; what it counts down has to fall by the
    // time since the last one.
    const double now = Time::time();
    const float dt = m_lastStepTime < 0.0 ? Time::deltaTime() : static_cast<float>(now - m_lastStepTime);
    m_lastStepTime = now;

    AIBrake = false;
    trafficStop = false;
    currentFwdSpeed = forwardSpeed;
    if (raycastSteer != 0.0f) raycastSteer = Mathf::SmoothStep(raycastSteer, 0.0f, dt * 10.0f);

    Transform* sensor = raycastPoint ? raycastPoint->transform() : transform();
    const auto beginReversing = [&](float minWait, float maxWait) {
        // Several rays can call this in one step; the first draws the wait and honks, and the
        // others find RearGear already set.
        if (waitingTime == 0.0f && !RearGear) {
            waitingTime = Random::Range(minWait, maxWait);
            if (AudioSource* source = horn.Get()) source->Play();
        }
        RearGear = true;
    };

    float steerLeft = 0.0f;
    float steerRight = 0.0f;
    bool hit = false;
    for (std::size_t i = 0; i < kRays.size(); ++i) {
        const SensorRay& ray = kRays[i];
        const float length = (ray.reaction == RayReaction::Rear ? -rayCastBackLentgh : ray.length) * rayCastLentgh;
        // A ray of negative length reports nothing (the engine's rule), so with a
        // positive rayCastBackLentgh the rear ray never fires; don't cast it.
        if (!(length > 0.0f)) continue;
        const Vector3 origin = sensor->TransformPoint({static_cast<float>(static_cast<int>(i % 3) - 1), 0.0f, 0.0f});
        // The scaled length is the forward part, so a longer rayCastLentgh narrows the spread:
        // with both factors at 1, ray 0 points about 8 degrees left (1 to 7); a rayCastLentgh of 2
        // makes it about 4.
        const Vector3 direction = sensor->TransformDirection({ray.angle * rayCastAngle, 0.0f, length}).Normalized();
        RaycastHit found;
        // Triggers (road nodes, entry volumes, mission markers) are not obstacles.
        if (!Physics::Raycast(origin, direction, found, length, static_cast<std::uint32_t>(layerMask),
                              QueryTriggerInteraction::Ignore)) {
            continue;
        }
        const float d = found.distance;
        switch (ray.reaction) {
            case RayReaction::Left:
                if (vehicleSpeed > 10.0f) currentFwdSpeed -= 1.0f;
                // Positive steers right, away from the hit, and harder the closer it is: 4 m gives
                // 6. The right side gives -6 at 4 m, so equal distances cancel out.
                steerLeft = 10.0f - d;
                if (d < 0.5f) beginReversing(2.0f, 5.0f);
                break;
            case RayReaction::Right:
                if (vehicleSpeed > 10.0f) currentFwdSpeed -= 1.0f;
                steerRight = d - 10.0f;
                if (d < 0.5f) beginReversing(2.5f, 5.0f);
                break;
            case RayReaction::Front:
                if (d < 5.0f) beginReversing(5.0f, 10.0f);
                steerLeft = 5.0f;
                break;
            case RayReaction::Rear:
                if (vehicleSpeed > 0.0f) AIBrake = true;
                break;
        }
        if (Transform* other = found.transform()) {
            Transform* root = other->root();
            // The absolute dot of two unit quaternions is the cosine of half the angle between
            // them, so above 0.5 means less than 120 degrees apart. The sign is dropped because q
            // and -q are the same rotation.
            if (AIVehicle* ahead = root->gameObject()->GetComponent<AIVehicle>();
                ahead && ahead != this && ahead->trafficStop &&
                std::fabs(Quaternion::Dot(transform()->rotation(), root->rotation())) > 0.5f) {
                AIBrake = ahead->AIBrake;
            }
        }
        hit = true;
    }

    if (GameObject* target = player.Get();
        target && Vector3::Distance(sensor->position(), target->transform()->position()) < 5.0f) {
        AIBrake = true;
    }

    if (RearGear) {
        // The stages run in turn: wait out waitingTime, brake while stopTimer climbs to 3, then
        // back up until the rays stay clear for 1 s. If they are clear from the end of the wait,
        // the car drives on after that second without backing up. MoveTowards lands exactly on its
        // target, so the exact comparisons work.
        if (waitingTime != 0.0f) {
            waitingTime = Mathf::MoveTowards(waitingTime, 0.0f, dt);
        } else if (hit) {
            if (stopTimer != 3.0f) {
                stopTimer = Mathf::MoveTowards(stopTimer, 3.0f, dt);
                AIBrake = true;
            }
            hittingTimer = 0.0f;
        } else {
            hittingTimer = Mathf::MoveTowards(hittingTimer, 1.0f, dt);
            if (hittingTimer == 1.0f) {
                stopTimer = 0.0f;
                RearGear = false;
            }
        }
    }

    // With currentFwdSpeed at 50 this gives 1 driving forward, 0 while waiting or braking, and
    // -0.5 once stopTimer has reached 3.
    if (!AIBrake && !RearGear) {
        AIAccel = currentFwdSpeed / 50.0f;
    } else if (stopTimer != 3.0f) {
        AIAccel = 0.0f;
    } else {
        AIAccel = currentFwdSpeed / -100.0f;
    }

    raycastSteer = Mathf::SmoothStep(raycastSteer, (steerLeft + steerRight) * 50.0f, dt * 5.0f);
    // The sign flips because a car backing up swings the other way: a 30 degree target gives 0.5
    // going forward and -0.75 once stopTimer has left 0.
    const float k = stopTimer == 0.0f ? 60.0f : -40.0f;
    AISteer = Mathf::SmoothStep(AISteer, targetAngle / k, steerSpeed / 3.0f);

    AIControl();

    if (GameObject* next = nextNode.Get()) {
        // In the car's own space x is sideways and z ahead, so adding the offset to x aims beside
        // the node: one 10 m straight ahead with an offset of 3 gives about 17 degrees before
        // raycastSteer is added.
        const Vector3 p = transform()->InverseTransformPoint(next->transform()->position());
        targetAngle = Mathf::Clamp(std::atan2(p.x + widthDistance, p.z) * 57.29578f + raycastSteer, -65.0f, 65.0f);
    } else {
        // A broken road graph (a node without the link this car follows): stand
        // still rather than drive on blind.
        AIBrake = true;
        AIAccel = 0.0f;
    }
}

void AIVehicle::AIControl() {
    Transform* sensor = raycastPoint ? raycastPoint->transform() : transform();
    if (GameObject* next = nextNode.Get();
        next && next != currentNode.Get() &&
        Vector3::Distance(sensor->position(), next->transform()->position()) < nextNodeDistance) {
        currentNode = nextNode;
    }
    GameObject* current = currentNode.Get();
    if (!current) return;
    if (WaysControl* junction = current->GetComponent<WaysControl>()) {
        // One draw per junction: without this flag each step spent at the junction would pick
        // another way. Reaching a plain node clears it again.
        if (!waysActive) {
            nextNode = RandomWay(nextNode, junction->ways);
            waysActive = true;
        }
        return;
    }
    Node* node = current->GetComponent<Node>();
    nodeComponenet = node;
    if (!node) return;
    widthDistanceRefrash(node);
    if (Opposite(node->nodeState, myStatue) && node->trafficMode != TrafficMode::Go) {
        trafficStop = true;
        AIBrake = true;
        currentFwdSpeed = -1.0f;
    }
    if (wayMove == WayMove::Left) {
        // RandomWay later excludes this node, which is how the car avoids turning back at the next
        // junction.
        lastNode = currentNode;
        nextNode = node->previousNode;
    } else if (wayMove == WayMove::Right) {
        lastNode = currentNode;
        nextNode = node->nextNode;
    }
    waysActive = false;
}

Ref<GameObject> AIVehicle::RandomWay(Ref<GameObject> node, int maxWays) {
    GameObject* current = currentNode.Get();
    WaysControl* junction = current ? current->GetComponent<WaysControl>() : nullptr;
    if (!wayActive) {
        if (maxWays == 1) {
            randomWays = 1;
        } else if (junction) {
            // Ways 5 and up don't exist, and the way back is never taken: draw among
            // the rest, and keep `node` when there is none (a dead end), rather than
            // drawing forever.
            const int top = std::min(maxWays, 4);
            bool anyWay = false;
            for (int r = 1; r <= top; ++r) {
                GameObject* way = junction->Way(r).Get();
                anyWay = anyWay || (way && way != lastNode.Get());
            }
            while (anyWay) {
                const int r = Random::RangeInclusive(1, top);
                GameObject* way = junction->Way(r).Get();
                // Drawing again after a miss keeps the odds equal among the ways that remain.
                if (!way || way == lastNode.Get()) continue;
                randomWays = r;
                oneWay = junction->WayModeOf(r) == 0;
                wayMove = WayNumber(*way) >= 2 ? WayMove::Left : WayMove::Right;
                node = junction->Way(r);
                // Taking on the way node's own state means Opposite is false there, so the light
                // at that node does not stop a car leaving the junction.
                if (Node* wayNode = way->GetComponent<Node>()) myStatue = wayNode->nodeState;
                break;
            }
        }
    }
    wayActive = false;
    // The nudge makes the stored width differ from the node's, so the refresh below draws a new
    // offset even on a road of equal width: 5 becomes 4.9, which no longer matches 5.
    maxWidthDistance -= 0.1f;
    if (GameObject* last = lastNode.Get()) widthDistanceRefrash(last->GetComponent<Node>());
    return node;
}

void AIVehicle::widthDistanceRefrash(Node* node) {
    if (!node) return;
    const float w = node->widthDistance;
    if (oneWay) {
        if (maxWidthDistance == w) return;
        maxWidthDistance = w;
        // One-way roads use both sides of the node line; two-way roads take only positive offsets,
        // at least 3, which keeps the car on one side.
        widthDistance = Random::Range(-w, w);
    } else {
        minWidthDistance = 3.0f;
        if (maxWidthDistance == w) return;
        maxWidthDistance = Mathf::Clamp(w, 3.0f, 20.0f);
        widthDistance = Random::Range(minWidthDistance, maxWidthDistance);
    }
}

}  // namespace qv
