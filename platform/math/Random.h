#pragma once
#include <cstdint>

#include "platform/math/RandomStream.h"

namespace qv {

/// The game's shared random stream, seeded with RandomStream::kDefaultSeed at start so runs
/// repeat unless seeded. Main thread only; subsystems that must not disturb (or be disturbed
/// by) other draws own a RandomStream instead.
class Random {
public:
    /// The shared stream itself.
    static RandomStream& Stream();

    static void InitState(std::uint32_t seed) { Stream().InitState(seed); }
    static RandomState State() { return Stream().State(); }
    static void SetState(const RandomState& state) { Stream().SetState(state); }

    static std::uint32_t NextUInt() { return Stream().NextUInt(); }
    /// Float in [0, 1], both ends included.
    static float Value() { return Stream().Value(); }
    /// Int in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }
    /// Int in [lo, hi], both ends included.
    static int RangeInclusive(int lo, int hi) { return Stream().RangeInclusive(lo, hi); }
    /// Float between min and max, both ends included, either order.
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static Vector3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return Stream().OnUnitSphere(); }
    /// Uniform point in the axis-aligned box of the given full size around center.
    static Vector3 PointInBox(Vector3 center, Vector3 size) { return Stream().PointInBox(center, size); }
    static Quaternion Rotation() { return Stream().Rotation(); }
};

}  // namespace qv
