#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

class GameObject;
class Qorvan_GameManager;
class Wrestling_Script;

/// Where the intro's pieces go.
struct IntroPlaces {
    /// the ring's base (its centre on the island ground)
    Vector3 ring;
    /// metres from the ring's base to the top of its mat
    float ringFloor = 0.95f;
    /// the city pavement spot where the hero lands after the island, and the way he faces
    Vector3 city;
    Vector3 cityFacing = Vector3::Forward();
    /// the island the ring stands on; with no radius there is no jump tower
    Vector3 islandCentre;
    float islandRadius = 0.0f;
    /// which of the heroes plays (index into the wardrobe), for the jump's stand-ins,
    /// and his object, who wears the parachute pack until he lands on the beach
    int hero = 0;
    GameObject* heroObject = nullptr;
};

/// The wrestling intro's scene content, built under the ring object so that it
/// shows only on the intro path: the arena fence and its door, two wrestlers on the
/// mat, the cut-scene camera, the walk down to the beach with its trigger and gang,
/// the black screen, and the city pieces (spawn point, car, parking area). The
/// pieces are named so the automation scripts can reach them:
///   Wrestling_Level/Intro/Arena_Door, .../Island_Trigger, .../Beach_Enemies,
///   .../City_Spawn_Point, .../Intro_Parking, Intro_Cover/Black_Screen,
///   .../Jump/Parachute_Trigger, .../Jump/Island_Spawn_Point.
class IntroBuilder {
public:
    /// metres from the ring's centre to the arena fence
    static constexpr float kFenceHalf = 9.0f;
    /// metres from the ring's centre to the island trigger and to the beach gang
    static constexpr float kBeachTrigger = 22.0f;
    static constexpr float kBeachGang = 30.0f;
    /// metres from the city spawn point back to the parking area
    static constexpr float kParkingBack = 8.0f;

    /// Builds everything under `ring` (which must still be inactive) and the intro's
    /// script, wired to the hub's cameras. Returns the script.
    static Wrestling_Script* Build(Qorvan_GameManager* game, GameObject* ring, const IntroPlaces& places);
};

}  // namespace qv
