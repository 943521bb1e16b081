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
    /// The traffic system's root, woken 3 s in; a fresh, empty one when none is given.
    GameObject* trafficRoot = nullptr;
    /// One marker per road path (the path is its parent), streamed at 70 m.
    std::vector<GameObject*> pathMarkers;
};

/// What CityLifeBuilder::Build made.
struct CityLife {
    daynight* dayNight = nullptr;
    StreetLamps* lamps = nullptr;
    GameObject* trafficRoot = nullptr;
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
