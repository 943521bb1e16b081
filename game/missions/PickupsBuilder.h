#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

class Air_Drop;
class Big_Truck_Manager;
class GameObject;
class Gold_Coins;
class Parking_triiger;
struct CityLayout;

/// What the city's pickups builder made, for the scene and tests.
struct CityPickups {
    std::vector<Gold_Coins*> coins;
    Air_Drop* drop = nullptr;
    Big_Truck_Manager* truck = nullptr;
    std::vector<Parking_triiger*> spots;
};

/// The free-roam rewards of the city: the hidden gold coins, the supply drop and its
/// claim panel, the coin truck and the parking spots.
namespace PickupsBuilder {

/// Thirty hiding places, each once: roofs first, then the alleys between buildings,
/// then along the harbour quay; fewer only when the city has fewer such places.
std::vector<Vector3> GoldCoinPlaces(const CityLayout& layout);

/// Builds everything; the panels go on `hud`. `getOutButton` is the scene's get-out
/// button that a parking spot offers (may be empty until driving exists).
CityPickups Build(const CityLayout& layout, GameObject* hud, GameObject* getOutButton);

}  // namespace PickupsBuilder

}  // namespace qv
