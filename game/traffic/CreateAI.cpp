/*
 * Places cars and pedestrians around its own transform from a call that re-arms itself. Awake
 * fetches the registry and schedules aicall, which runs a separate timer for each kind. A
 * pedestrian goes from a random guess to a point on the walk mesh and past a crowding check. A car
 * goes from a node in range to InstantiateVehicle, which checks for room, finds the ground and
 * sets heading, links and lane. Both paths take templates from the registry and hold its running
 * counts against its maximums.
 */
#include "game/traffic/CreateAI.h"

#include "game/core/Tags.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/Node.h"
#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

/// metres: how far round a pedestrian's spot nobody else may stand
constexpr float kHumanFreeRadius = 25.0f;

/// The collider's object, the body it belongs to or its root carries `tag`.
bool Tagged(const Collider& collider, std::string_view tag) {
    const GameObject* object = collider.gameObject();
    if (object->CompareTag(tag)) return true;
    if (const Rigidbody* body = collider.attachedRigidbody(); body && body->gameObject()->CompareTag(tag)) return true;
    return object->transform()->root()->gameObject()->CompareTag(tag);
}

/// Faces `target` about the vertical.
void Face(Transform* t, const Ref<GameObject>& target) {
    if (GameObject* object = target.Get()) {
        Vector3 at = object->transform()->position();
        at.y = t->position().y;
        // A target straight above or below gives no direction to look in, so the heading stays as
        // it was.
        if ((at - t->position()).SqrMagnitude() > 1e-6f) t->LookAt(at);
    }
}

}  // namespace

// AIContoller::manager must be set by now: this class reads it just once, and while the registry
// is empty aicall does nothing but re-arm itself.
void CreateAI::Awake() {
    AICScript = AIContoller::manager;
    Invoke(&CreateAI::aicall, 2.0f);
}

void CreateAI::aicall() {
    AIContoller* registry = AICScript.Get();
    const float dt = Time::deltaTime();
    if (registry && createHumans && !registry->humansPrefabs.empty()) {
        // The exact comparison holds because MoveTowards lands on its target instead of passing
        // it.
        if (humanTimer == 0.0f) {
            const auto& humans = registry->humansPrefabs;
            CeateAIHuman(humans[static_cast<std::size_t>(Random::Range(0, static_cast<int>(humans.size())))]);
            humanTimer = InstantiateTime;
        } else {
            humanTimer = Mathf::MoveTowards(humanTimer, 0.0f, dt);
        }
    }
    if (registry && createVehicles) {
        if (vehicleTimer == 0.0f) {
            const Vector3 here = transform()->position();
            // The loop does not stop at the first hit, so one call can try several nodes. Both
            // distance limits are exclusive: a node at exactly 30 m is skipped, one at 31 m is
            // tried. With no node in range the timer stays at 0 and the next call searches again.
            for (Collider* collider : Physics::OverlapSphere(here, kNodeSearchRadius, nodeMask)) {
                const float d = Vector3::Distance(here, collider->transform()->position());
                if (d <= kMinSpawnDistance || d >= kMaxSpawnDistance) continue;
                Node* node = collider->gameObject()->GetComponent<Node>();
                if (!node || registry->vehiclesPrefabs.empty()) continue;
                InstantiateVehicle(node);
                vehicleTimer = InstantiateTime;
            }
        } else {
            vehicleTimer = Mathf::MoveTowards(vehicleTimer, 0.0f, dt);
        }
    }
    Invoke(&CreateAI::aicall, 3.0f);
}

void CreateAI::InstantiateVehicle(Node* node) {
    AIContoller* registry = AICScript.Get();
    if (!node || !registry) return;
    Transform* at = node->transform();
    bool free = true;
    for (Collider* collider : Physics::OverlapSphere(at->position(), offsetDistance)) {
        if (Tagged(*collider, Tags::kVehicle)) {
            free = false;
            break;
        }
    }
    const auto& cars = registry->vehiclesPrefabs;
    if (!cars.empty()) AIVehicle = cars[static_cast<std::size_t>(Random::Range(0, static_cast<int>(cars.size())))];
    if (!free || !AIVehicle || registry->currentVehicles >= registry->maxVehicles) return;

    RaycastHit ground;
    // Triggers are ignored so that the ray finds the road and not a node's own trigger sphere.
    // With no ground below, nothing is spawned or counted.
    if (!Physics::Raycast(at->position(), Vector3::Down(), ground, Physics::kMaxQueryDistance, Physics::kAllLayers,
                          QueryTriggerInteraction::Ignore)) {
        return;
    }
    registry->currentVehicles += 1;
    GameObject* car = Instantiate(AIVehicle, ground.point + Vector3::Up() * 0.5f, Quaternion::Identity());
    AiVehicleCreated = car;
    if (!car) return;
    car->SetName("AIVehicle");
    // Qualified because the member AIVehicle, a template, hides the class of that name here.
    auto* driver = car->GetComponent<qv::AIVehicle>();
    if (!driver) return;
    Transform* t = car->transform();
    if (node->mode == "TwoWay") {
        randomWay = Random::RangeInclusive(1, 2);
        if (randomWay == 1) {
            driver->wayMove = WayMove::Left;
            driver->myStatue = "NextPoint";
            Face(t, node->previousNode);
            driver->currentNode = node->gameObject();
            driver->nextNode = node->nextNode;
        } else {
            driver->wayMove = WayMove::Right;
            driver->myStatue = "PreviousPoint";
            Face(t, node->nextNode);
            driver->currentNode = node->gameObject();
            driver->nextNode = node->previousNode;
        }
        // TransformPoint uses the rotation Face has just set, so the facing must come first: the
        // offset runs along the car's own x axis.
        t->SetPosition(t->TransformPoint({node->widthDistance, 0.0f, 0.0f}));
    } else {
        driver->wayMove = WayMove::Right;
        driver->myStatue = "PreviousPoint";
        Face(t, node->nextNode);
        driver->currentNode = node->gameObject();
        driver->nextNode = node->nextNode;
        // Only half of the random offset is used: with the default widthDistance of 5 the car
        // lands at most 2.5 m to either side.
        const float r = Random::Range(-node->widthDistance, node->widthDistance);
        t->SetPosition(t->TransformPoint({r * 0.5f, 0.0f, 0.0f}));
    }
}

void CreateAI::CeateAIHuman(const Prefab& human) {
    AIContoller* registry = AICScript.Get();
    if (!registry || !human) return;
    // The guess lies up to 20 m off and the mesh point up to 30 m from it, so a pedestrian can
    // appear up to 50 m away.
    const Vector3 guess = transform()->position() + Random::InsideUnitSphere() * 20.0f;
    NavMeshHit onMesh;
    if (!NavMesh::SamplePosition(guess, onMesh, 30.0f, NavMesh::kAllAreas)) return;
    for (Collider* collider : Physics::OverlapSphere(onMesh.position, kHumanFreeRadius)) {
        if (Tagged(*collider, Tags::kHuman) || Tagged(*collider, Tags::kVehicle)) return;
    }
    if (registry->currentHumans >= registry->maxHumans) return;
    registry->currentHumans += 1;
    Instantiate(human, onMesh.position, Quaternion::Identity());
}

}  // namespace qv
