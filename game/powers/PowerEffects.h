#pragma once
#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace qv {

class GameObject;

/// The hero's power effects and summonable cars, built from primitives, glowing
/// materials, lines and particles.
class PowerEffects {
public:
    /// metres of the rock smash's strike around the portal
    static constexpr float kRockRadius = 7.0f;
    /// health the rock smash takes from each body it strikes
    static constexpr int kRockDamage = 40;

    /// The rock smash, hidden: a burning portal in the ground ("PortalRocks") whose
    /// showing strikes the bodies around it, with the rising rocks as child "Rocks".
    /// `owner` is never hurt by it.
    static GameObject* PortalRocks(const std::string& name, GameObject* owner);
    /// The black hole, hidden: a dark core in a turning disk that pulls bodies in.
    static GameObject* BlackHole(const std::string& name, GameObject* owner);
    /// Lightning striking the ground under the object, with a flash and sparks.
    static Prefab Lightning();
    /// The cars the hero can summon, one per car of the car list; each copy starts
    /// hidden, tagged "Vehicle", as a physics body.
    static std::vector<Prefab> SummonedCars();
};

}  // namespace qv
