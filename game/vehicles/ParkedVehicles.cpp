/*
 * Spreads a fixed number of parked cars and one motorbike over the city's roads. It first builds
 * every pairing of body shape and paint, keeps the usable templates and separates the bike from
 * the cars. It then walks the roads at an even stride and places at most one car on each visited
 * road, adding every vehicle to the manager's list if there is a manager.
 */
#include "game/vehicles/ParkedVehicles.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/core/Qorvan_GameManager.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/world/CityLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

constexpr std::size_t kParkedCars = 12;
/// The motorbike stands on the road after this car's.
constexpr std::size_t kBikeAfter = 4;
/// Dropped this far onto its wheels, so the suspension settles it in the first second.
constexpr float kDropHeight = 0.3f;

const std::array<Color, 6> kPaints = {{{0.8f, 0.1f, 0.1f},
                                       {0.15f, 0.3f, 0.8f},
                                       {0.95f, 0.95f, 0.95f},
                                       {0.1f, 0.1f, 0.12f},
                                       {0.95f, 0.75f, 0.1f},
                                       {0.2f, 0.55f, 0.3f}}};

}  // namespace

void ParkedVehicles::Park(Qorvan_GameManager* game, const CityLayout& layout) {
    GameObject* vehicles = GameObject::Create("Vehicles");
    std::vector<Prefab> templates;
    for (int look = 0; look < VehicleTemplates::CarLookCount(); ++look) {
        // Paints vary fastest, so a car sits at look * 6 + paint; the index used when placing
        // depends on this order.
        for (const Color& paint : kPaints) templates.push_back(VehicleTemplates::ParkedCarTemplate(look, paint));
    }
    templates.push_back(VehicleTemplates::ParkedBikeTemplate());
    templates = VehicleTemplates::Usable(templates);
    std::vector<Prefab> cars;
    Prefab bike;
    for (const Prefab& p : templates) {
        // The bike is told apart only by its template's name; under another name it would be
        // parked as a car.
        if (p.name == "ParkedBike") {
            bike = p;
        } else {
            cars.push_back(p);
        }
    }
    // With no cars, size() - 1 below would wrap around, and a look count of zero would break the
    // modulo.
    if (cars.empty()) return;

    auto place = [&](const Prefab& prefab, const std::string& name, const CityRoad& road, float along, float kerb) {
        const Vector3 dir = (road.end - road.start).Normalized();
        const Vector3 right = Vector3::Cross(Vector3::Up(), dir).Normalized();
        // At the kerb on the right-hand side of the road.
        Vector3 at = Vector3::Lerp(road.start, road.end, along) + right * (0.5f * layout.roadWidth - kerb);
        at.y = layout.roadLevel + kDropHeight;
        GameObject* v = Instantiate(prefab, at, Quaternion::LookRotation(dir), vehicles->transform());
        v->SetName(name);
        if (game) game->Enviornment_Vehicles.emplace_back(v);
    };
    // With 30 roads the stride is 2 and roads 0 to 22 get cars; with 5 roads the division gives 0,
    // so it is raised to 1.
    const std::size_t roadStep = std::max<std::size_t>(1, layout.roads.size() / kParkedCars);
    for (std::size_t r = 0, n = 0; r < layout.roads.size() && n < kParkedCars; r += roadStep, ++n) {
        // Shapes in turn, paints in turn: neighbours never look alike.
        const std::size_t shape = n % static_cast<std::size_t>(VehicleTemplates::CarLookCount());
        // For three looks, car 8 has shape 2 and paint 2, so index 14. The cap keeps it in range
        // when fewer templates are usable.
        const std::size_t index = std::min(cars.size() - 1, shape * kPaints.size() + n % kPaints.size());
        place(cars[index], "Car_" + std::to_string(n), layout.roads[r], 0.35f, 2.2f);
        if (n == kBikeAfter && bike) place(bike, "Bike_0", layout.roads[r], 0.5f, 1.6f);
    }
}

}  // namespace qv
