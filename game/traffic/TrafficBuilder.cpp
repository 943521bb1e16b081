/*
 * Builds the scene's traffic: a registry, a spawner on a focus object, a driving camera and a
 * graph of road nodes. Build fills the registry with templates and cameras, then calls
 * BuildRoadGraph if there is a city. The graph is made in passes that depend on each other:
 * junction objects, then each road's chain of nodes, then the ways and light phases of each
 * junction, and last the street signals. Junctions and roads are looked up by their index in the
 * layout, so the lists built here must keep its order.
 */
#include "game/traffic/TrafficBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/core/Qorvan_GameManager.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "game/hero/FreeLookCam.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/CreateAI.h"
#include "game/traffic/Node.h"
#include "game/traffic/TrafficFocus.h"
#include "game/traffic/TrafficLight.h"
#include "game/traffic/VehiclePath.h"
#include "game/traffic/WaysControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/world/City.h"
#include "game/world/CityLayout.h"
#include "game/world/Layers.h"
#include "game/world/StreetSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace qv {
namespace {

/// metres above the road of the nodes (about the height of a car's sensor point)
constexpr float kNodeHeight = 0.5f;
constexpr float kNodeRadius = 1.0f;

// The two end nodes of one road: first lies towards its fromJunction, last towards its toJunction.
struct RoadPath {
    GameObject* first = nullptr;
    GameObject* last = nullptr;
};

// Makes one node with its links still empty; BuildRoadGraph sets them once the whole chain exists.
GameObject* MakeNode(Transform* path, const std::string& name, Vector3 at, const std::string& pathName) {
    GameObject* object = GameObject::Create(name, path);
    object->SetLayer(kLayerTrafficNode);
    object->transform()->SetPosition(at);
    auto* collider = object->AddComponent<SphereCollider>();
    collider->SetRadius(kNodeRadius);
    // A trigger, so the spawner's ground ray, which ignores triggers, passes through it.
    collider->SetIsTrigger(true);
    auto* node = object->AddComponent<Node>();
    node->widthDistance = TrafficBuilder::kLaneReach;
    node->parentPath = pathName;
    return object;
}

}  // namespace

GameObject* TrafficBuilder::BuildRoadGraph(const CityLayout& layout, GameObject* cityRoot, Transform* parent) {
    // Nothing touches the nodes; only queries find them.
    for (int layer = 0; layer < Layers::kLayerCount; ++layer) Physics::IgnoreLayerCollision(kLayerTrafficNode, layer);

    GameObject* root = GameObject::Create("Traffic_Paths", parent);
    std::vector<GameObject*> junctions;
    for (const CityJunction& j : layout.junctions) {
        GameObject* object =
            GameObject::Create("Ways_" + std::to_string(j.gridX) + "_" + std::to_string(j.gridZ), root->transform());
        object->transform()->SetPosition(j.position + Vector3(0.0f, kNodeHeight, 0.0f));
        object->AddComponent<WaysControl>();
        junctions.push_back(object);
    }

    std::vector<RoadPath> paths;
    for (int r = 0; r < static_cast<int>(layout.roads.size()); ++r) {
        const CityRoad& road = layout.roads[static_cast<std::size_t>(r)];
        const std::string name = "Path_" + std::to_string(r);
        GameObject* path = GameObject::Create(name, root->transform());
        path->AddComponent<VehiclePath>();
        const Vector3 lift(0.0f, kNodeHeight, 0.0f);
        const Vector3 along = (road.end - road.start).Normalized();
        // The chain stops kWayOffset short of both road ends, which keeps the nodes out of the
        // crossings.
        const Vector3 from = road.start + along * kWayOffset + lift;
        const Vector3 to = road.end - along * kWayOffset + lift;
        const float span = Vector3::Distance(from, to);
        // Rounding up keeps the gaps no wider than kNodeSpacing: a span of 2.5 spacings gives 3
        // gaps and 4 nodes. The minimum of 2 keeps count - 1, the divisor below, above zero.
        const int count = std::max(2, static_cast<int>(std::ceil(span / kNodeSpacing)) + 1);
        std::vector<GameObject*> nodes;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            nodes.push_back(MakeNode(path->transform(), std::to_string(i + 1), Vector3::Lerp(from, to, t), name));
        }
        // A second pass, since a node's nextNode must exist before it can be linked. The chain's
        // outer links go to the road's two junctions.
        for (int i = 0; i < count; ++i) {
            Node* node = nodes[static_cast<std::size_t>(i)]->GetComponent<Node>();
            node->previousNode =
                i > 0 ? nodes[static_cast<std::size_t>(i - 1)] : junctions[static_cast<std::size_t>(road.fromJunction)];
            node->nextNode = i + 1 < count ? nodes[static_cast<std::size_t>(i + 1)]
                                           : junctions[static_cast<std::size_t>(road.toJunction)];
        }
        for (GameObject* n : nodes) n->GetComponent<Node>()->mode = "TwoWay";
        nodes.front()->GetComponent<Node>()->firistNode = true;
        nodes.back()->GetComponent<Node>()->lastNode = true;
        paths.push_back({nodes.front(), nodes.back()});
    }

    // The node of `road` at junction `j`: where cars leave the junction along it, and
    // where cars coming the other way wait for the light.
    const auto wayNode = [&](int j, int road) {
        // The road must touch junction j: one that does not start there is taken to end there.
        const RoadPath& p = paths[static_cast<std::size_t>(road)];
        return layout.roads[static_cast<std::size_t>(road)].fromJunction == j ? p.first : p.last;
    };
    for (int j = 0; j < static_cast<int>(layout.junctions.size()); ++j) {
        const CityJunction& junction = layout.junctions[static_cast<std::size_t>(j)];
        auto* ways = junctions[static_cast<std::size_t>(j)]->GetComponent<WaysControl>();
        std::array<Ref<GameObject>*, 4> slots = {&ways->way1, &ways->way2, &ways->way3, &ways->way4};
        std::array<int*, 4> modes = {&ways->way1Mode, &ways->way2Mode, &ways->way3Mode, &ways->way4Mode};
        // The count packs the roads present into way1 upwards, so a heading without a road leaves
        // no gap. It is also the bit a way sets in its direction's mask: roads at h 0, 1 and 3
        // become ways 1, 2 and 3 with mask values 1, 2 and 4.
        int count = 0;
        int northSouth = 0;
        int eastWest = 0;
        for (int h = 0; h < 4; ++h) {
            const int road = junction.roads[static_cast<std::size_t>(h)];
            if (road < 0) continue;
            *slots[static_cast<std::size_t>(count)] = wayNode(j, road);
            *modes[static_cast<std::size_t>(count)] = 1;
            const bool alongX = h == static_cast<int>(CityHeading::East) || h == static_cast<int>(CityHeading::West);
            (alongX ? eastWest : northSouth) |= 1 << count;
            ++count;
        }
        ways->ways = std::max(1, count);
        // Crossings of three or four roads run lights: north-south, then east-west,
        // neighbouring crossings starting on opposite phases.
        if (count >= 3) {
            ways->TCActive = true;
            ways->TrafficTime = kGreenTime;
            ways->TrafficWays = 2;
            // One mask of ways for each phase; the third is 0 because TrafficWays is 2.
            ways->trafficNumbers = {northSouth, eastWest, 0};
            // An even grid sum starts on phase 1 and an odd one on phase 2: for grid 2, 3 this is
            // 1 + 5 % 2 = 2.
            ways->TrafficNumber = 1 + (junction.gridX + junction.gridZ) % 2;
        }
    }

    if (cityRoot) {
        for (StreetSignal* signal : cityRoot->GetComponentsInChildren<StreetSignal>(true)) {
            // A signal whose junction or road index is negative or past the end of its list gets
            // no TrafficLight.
            if (signal->junction < 0 || signal->road < 0 || signal->junction >= static_cast<int>(junctions.size()) ||
                signal->road >= static_cast<int>(paths.size())) {
                continue;
            }
            auto* light = signal->gameObject()->AddComponent<TrafficLight>();
            // For a road of that junction this is the node in the junction's way slot, the one its
            // light cycle writes trafficMode into.
            light->currentNode = wayNode(signal->junction, signal->road);
            light->redLight = signal->redLight;
            light->yellowLight = signal->yellowLight;
            light->greenLight = signal->greenLight;
        }
    }
    return root;
}

TrafficScene TrafficBuilder::Build(City* city, Qorvan_GameManager* game, std::vector<Prefab> vehicles,
                                   std::vector<Prefab> humans) {
    GameObject* traffic = GameObject::Create("Traffic");
    // The registry first: the spawner finds it when it wakes. It stands beside the traffic
    // root, not under it: the root wakes a few seconds into the scene, while the map and
    // the gameplay controller ask the registry for the cameras from the first frame.
    GameObject* registryObject = GameObject::Create("AIController");
    auto* registry = registryObject->AddComponent<AIContoller>();
    registry->vehiclesPrefabs = std::move(vehicles);
    registry->humansPrefabs = std::move(humans);

    GameObject* focus = GameObject::Create("Traffic_Player", traffic->transform());
    if (game) {
        // The spawner measures its distances from this object, so it starts where the hero stands.
        if (GameObject* hero = game->Ground_Hero.Get()) focus->transform()->SetPosition(hero->transform()->position());
        if (GameObject* cam = game->Ground_Cam.Get())
            registry->playerCamera = cam->GetComponentInChildren<FreeLookCam>(true);
        if (GameObject* cam = game->FlyCam.Get())
            registry->FlyingCam = cam->GetComponentInChildren<ThirdPersonOrbitCamBasic>(true);
    }
    focus->AddComponent<TrafficFocus>();
    auto* spawner = focus->AddComponent<CreateAI>();
    // Setting the mask after adding the component is early enough, because the first node search
    // comes 2 s after the spawner's Awake.
    spawner->nodeMask = LayerMask::Of({kLayerTrafficNode});
    registry->Player = focus;

    // The driving camera's rig, unless the scene has one already.
    VehicleCamera* vehicleCamera = FindObjectOfType<VehicleCamera>(true);
    if (!vehicleCamera) {
        GameObject* rig = GameObject::Create("Vehicle_Camera");
        auto* camera = rig->AddComponent<Camera>();
        // Camera and follow script both start disabled, so a new rig does not take over the view
        // as soon as it is made.
        camera->SetEnabled(false);
        vehicleCamera = rig->AddComponent<VehicleCamera>();
        vehicleCamera->SetEnabled(false);
    }
    registry->vehicleCamera = vehicleCamera;

    // Without a city no nodes are built, so the spawner finds no place for cars; pedestrians need
    // the walk mesh, not the nodes.
    if (city) BuildRoadGraph(city->layout(), city->gameObject(), traffic->transform());
    return {traffic, registry};
}

}  // namespace qv
