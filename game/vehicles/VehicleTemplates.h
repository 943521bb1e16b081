#pragma once
#include <string>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/math/Color.h"

namespace qv {

class GameObject;

/// The city's vehicles as templates. Every root is tagged `Tags::kVehicle`, sits on
/// the vehicle layer, and carries a chassis body with its collider, a raycast vehicle
/// with wheel meshes that follow it, the driving model (`VehicleControl` for cars,
/// `BikeControl` for the bike), `AIVehicle` with a `raycastPoint` at the front bumper,
/// `CarComponents` (seat, entry triggers beside the doors, doors, driver, death sounds,
/// two extra camera views: bonnet and high), a horn, lamps lit at night, and a health
/// child that wrecks the vehicle when it runs out.
///
/// Traffic forms drive (status `AI`) with a visible driver; parked forms stand with the
/// engine off (status `EmptyOff`) and nobody inside.
class VehicleTemplates {
public:
    /// Number of car looks (body shapes and paints).
    static int CarLookCount();

    /// Every traffic form: each car look, then the motorbike. The traffic registry passes
    /// them through `Usable` before it spawns from them.
    static std::vector<Prefab> TrafficVehicleTemplates();
    /// A car look (index wraps) in traffic form.
    static Prefab TrafficCarTemplate(int look);
    static Prefab TrafficBikeTemplate();
    /// A car look (index wraps) parked, in its own paint.
    static Prefab ParkedCarTemplate(int look, Color paint);
    static Prefab ParkedBikeTemplate();

    /// Why a built vehicle can't drive ("" when it can): no wheels, no chassis body,
    /// no driving model, no traffic state.
    static std::string Problem(GameObject* root);
    /// The templates that build a drivable vehicle, in order. Each refused one is logged
    /// as an error naming it and saying why, and left out; nothing is spawned from it.
    static std::vector<Prefab> Usable(const std::vector<Prefab>& templates);
};

}  // namespace qv
