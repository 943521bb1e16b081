#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/world/CityLayout.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Where a level's targets stand. A level is a round trip over the city: each target
/// lies a leg's walk from the one before (the first from the hero's start), on a
/// pavement, in a park (the squares are left to the missions), or on a roof the hero
/// can climb or fly to.
/// Higher levels have more targets, longer legs and taller roofs. The plan is the same
/// for the same city seed and level, so a retry plays the same level and the next
/// level is a new one.
class LevelTargetPlacer {
public:
    enum class Spot { Pavement, Open, Roof };

    struct Site {
        /// Where the crate stands (its foot, on the surface).
        Vector3 position;
        Spot spot = Spot::Pavement;
    };

    /// Says whether a crate can stand at a foot point (nothing solid in the way).
    using ClearCheck = std::function<bool(const Vector3& foot)>;

    /// Levels the plan grows over; later levels play like the last one.
    static constexpr int kLevels = 40;
    /// Metres a target keeps from the places the city's set pieces use.
    static constexpr float kKeepClearRadius = 14.0f;

    /// Targets of a level (1-based; clamped to 1..kLevels).
    static int CountFor(int level);
    /// Shortest and longest flat distance, metres, from one target to the next.
    static float ShortestLegFor(int level);
    static float LongestLegFor(int level);
    /// Tallest roof, metres above the pavement, a target may stand on.
    static float TallestRoofFor(int level);

    /// The plan of `level` in `layout`, starting from `start`. `keepClear` lists
    /// points (set pieces) targets stay kKeepClearRadius away from; `clear` (when set) refuses feet where something
    /// stands.
    static std::vector<Site> Place(const CityLayout& layout, const Vector3& start, int level, std::uint32_t seed,
                                   const std::vector<Vector3>& keepClear, const ClearCheck& clear = {});

    /// The physics probe the scene uses: the surface under the foot is where the plan
    /// says and a crate's room above it is free of solid colliders.
    static bool PhysicsClear(const Vector3& foot);
};

}  // namespace qv
