#pragma once
#include <vector>

#include "platform/core/Prefab.h"

namespace qv {

class AIContoller;
class City;
class GameObject;
class Qorvan_GameManager;
class Transform;
struct CityLayout;

/// What TrafficBuilder::Build made.
struct TrafficScene {
    /// "Traffic": the registry, the spawner on the player and the road graph.
    GameObject* root = nullptr;
    AIContoller* registry = nullptr;
};

/// Lays the city's traffic: a two-way road path along every road (its nodes "1"
/// .. "n" from the road's start junction to its end junction), a junction object
/// offering the roads that meet at each crossing, light cycles at the crossings of
/// three or four roads driving the signal poles the city stands there, and the
/// traffic registry with its spawner, which follows the player.
///
/// The road paths stay on wherever the hero is: their nodes are bare trigger spheres
/// that cost nothing at rest, and the spawner finds only nodes that are on, so paths
/// switched off beyond 70 m would leave it a sliver of road 30..70 m away to use.
class TrafficBuilder {
public:
    /// metres between two nodes of a road path, at most
    static constexpr float kNodeSpacing = 21.0f;
    /// metres from a junction's centre to the first node of each road
    static constexpr float kWayOffset = 17.0f;
    /// metres: lane offsets of the cars are drawn from 3 up to this, right of the centre line
    static constexpr float kLaneReach = 6.0f;
    /// seconds of green for each direction at a light
    static constexpr float kGreenTime = 10.0f;

    /// The road graph alone, under a new object "Traffic_Paths" under `parent`:
    /// junctions first ("Ways_<x>_<z>"), then the paths ("Path_<road>"). The city's
    /// signals get a `TrafficLight` each.
    static GameObject* BuildRoadGraph(const CityLayout& layout, GameObject* cityRoot, Transform* parent);

    /// The whole traffic of the gameplay scene: the road graph on `city`, the
    /// registry with the templates, the cameras and the player, and the spawner.
    static TrafficScene Build(City* city, Qorvan_GameManager* game, std::vector<Prefab> vehicles,
                              std::vector<Prefab> humans);
};

}  // namespace qv
