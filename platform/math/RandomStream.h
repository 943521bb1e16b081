#pragma once
#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

/// The whole state of a RandomStream; store it to replay a sequence exactly (save games,
/// replays). Never all zero.
struct RandomState {
    std::uint32_t s[4] = {0, 0, 0, 0};

    friend constexpr bool operator==(const RandomState& a, const RandomState& b) {
        return a.s[0] == b.s[0] && a.s[1] == b.s[1] && a.s[2] == b.s[2] && a.s[3] == b.s[3];
    }
    friend constexpr bool operator!=(const RandomState& a, const RandomState& b) { return !(a == b); }
};

/// A deterministic random number stream (xoshiro128**, seeded through splitmix64). It uses
/// only integer and correctly rounded float arithmetic, so one seed gives the same numbers on
/// every platform and compiler. Subsystems own one each to stay independent of each other.
class RandomStream {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x5eed;

    explicit RandomStream(std::uint32_t seed = kDefaultSeed) { InitState(seed); }

    /// Restarts the sequence for seed.
    void InitState(std::uint32_t seed);
    RandomState State() const { return m_state; }
    /// Resumes from a stored state; an all-zero (invalid) state is replaced by the default seed's.
    void SetState(const RandomState& state);

    /// The next raw 32 bits.
    std::uint32_t NextUInt();
    /// Float in [0, 1], both ends included.
    float Value();
    /// Int in [min, maxExclusive); min when maxExclusive <= min. Unbiased.
    int Range(int min, int maxExclusive);
    /// Int in [lo, hi], both ends included; arguments may come in either order.
    int RangeInclusive(int lo, int hi);
    /// Float between min and max, both ends included; arguments may come in either order.
    float Range(float min, float max);
    /// Uniform point inside (or on) the unit sphere.
    Vector3 InsideUnitSphere();
    /// Uniform point inside (or on) the unit circle.
    Vector2 InsideUnitCircle();
    /// Uniform unit-length direction.
    Vector3 OnUnitSphere();
    /// Uniform point in the axis-aligned box of the given full size around center.
    Vector3 PointInBox(Vector3 center, Vector3 size);
    /// Uniformly distributed rotation.
    Quaternion Rotation();

private:
    RandomState m_state;
};

}  // namespace qv
