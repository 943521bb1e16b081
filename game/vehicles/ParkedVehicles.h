#pragma once

namespace qv {

class Qorvan_GameManager;
struct CityLayout;

/// The cars and the motorbike parked along the city's kerbs: real vehicles from the
/// parked templates (engine off, nobody inside), which the hero can get into.
class ParkedVehicles {
public:
    /// Parks them under "Vehicles" (cars "Car_0".., the bike "Bike_0") and hands them
    /// to the gameplay controller, which hides them while the intro plays.
    static void Park(Qorvan_GameManager* game, const CityLayout& layout);
};

}  // namespace qv
