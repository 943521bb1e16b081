#pragma once
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class City;
class Light;
class Material;
class Transform;
class daynight;
class StreetLamps;

/// What the living city needs from the gameplay scene.
struct CityLifeInputs {
    /// The city's root ("Environment"), its layout, sky material and sun.
    GameObject* environment = nullptr;
    const City* city = nullptr;
    std::shared_ptr<Material> sky;
    Light* sun = nullptr;
    /// The ground heroes; each carries the streaming (only the one in play starts it).
    std::vector<Ref<GameObject>> heroes;
    /// Where the hero starts and looks; the first pedestrians stroll ahead of him.
    Vector3 heroAt;
    Vector3 facing{0.0f, 0.0f, 1.0f};
    /// The traffic system's root, woken 3 s in; its road paths can be streamed at
    /// 70 m (each by its middle node). Without one, a fresh, empty root wakes.
    GameObject* trafficRoot = nullptr;
    /// Whether the streaming switches the road paths too. The city's paths are whole
    /// streets, and the spawner places cars only on the nodes of active paths, so
    /// with them streamed at 70 m two or three cars would drive round the hero
    /// instead of the streets full the traffic is laid out for; off until the paths
    /// come in shorter pieces.
    bool streamRoadPaths = false;
};

/// What CityLifeBuilder::Build made.
struct CityLife {
    daynight* dayNight = nullptr;
    StreetLamps* lamps = nullptr;
    GameObject* trafficRoot = nullptr;
    /// The road paths' markers: each path's middle node.
    std::vector<GameObject*> pathMarkers;
    /// The city areas streamed at 200 m: each block's street furniture.
    std::vector<GameObject*> areas;
    std::vector<GameObject*> pedestrians;
};

/// The city's upkeep and life: the day-night cycle over the sky, fog and sun, the
/// street lamps that light at night, the streaming of road paths and city areas on
/// the heroes, and the first few pedestrians on the pavement ahead of the hero (the
/// traffic spawner brings the rest).
class CityLifeBuilder {
public:
    /// pedestrians the city starts with, and metres ahead of the hero the first stands
    static constexpr int kStartPedestrians = 4;
    static constexpr float kFirstPedestrianAhead = 14.0f;

    static CityLife Build(const CityLifeInputs& in);
};

}  // namespace qv
