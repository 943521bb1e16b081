#include "platform/math/RandomStream.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace qv {

namespace {

constexpr std::uint32_t Rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomStream::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    m_state.s[0] = static_cast<std::uint32_t>(a);
    m_state.s[1] = static_cast<std::uint32_t>(a >> 32);
    m_state.s[2] = static_cast<std::uint32_t>(b);
    m_state.s[3] = static_cast<std::uint32_t>(b >> 32);
    // xoshiro stays at zero forever from an all-zero state.
    if (m_state == RandomState{}) {
        m_state.s[0] = 1;
    }
}

void RandomStream::SetState(const RandomState& state) {
    if (state == RandomState{}) {
        InitState(kDefaultSeed);
        return;
    }
    m_state = state;
}

std::uint32_t RandomStream::NextUInt() {
    std::uint32_t* s = m_state.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float RandomStream::Value() {
    // 24 bits fit a float exactly, and the division is correctly rounded, so 0 and 1 both occur.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: unbiased without a division in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

int RandomStream::RangeInclusive(int lo, int hi) {
    if (lo > hi) {
        std::swap(lo, hi);
    }
    if (hi == std::numeric_limits<int>::max()) {
        if (lo == std::numeric_limits<int>::min()) {
            return static_cast<int>(static_cast<std::int64_t>(NextUInt()) + lo);
        }
        // Shift the window down one so maxExclusive does not overflow.
        return Range(lo - 1, hi) + 1;
    }
    return Range(lo, hi + 1);
}

float RandomStream::Range(float min, float max) {
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    const float t = Value();
    // Weighted form hits both ends exactly and cannot overflow on huge spans; the clamp
    // catches the last-bit rounding in between.
    const float v = lo * (1.0f - t) + hi * t;
    return v < lo ? lo : (v > hi ? hi : v);
}

Vector3 RandomStream::InsideUnitSphere() {
    // Rejection keeps the distribution uniform and avoids sin/cos, whose results vary by libm.
    for (;;) {
        const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector2 RandomStream::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 RandomStream::OnUnitSphere() {
    for (;;) {
        const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        const float sqr = p.SqrMagnitude();
        if (sqr <= 1.0f && sqr > 1e-6f) {
            return p / p.Magnitude();
        }
    }
}

Vector3 RandomStream::PointInBox(Vector3 center, Vector3 size) {
    const Vector3 half = size * 0.5f;
    const float x = Range(-half.x, half.x);
    const float y = Range(-half.y, half.y);
    const float z = Range(-half.z, half.z);
    return center + Vector3{x, y, z};
}

Quaternion RandomStream::Rotation() {
    // A uniform point in the 4D ball, pushed to its surface, is a uniform rotation.
    for (;;) {
        const Quaternion q{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        const float sqr = Quaternion::Dot(q, q);
        if (sqr <= 1.0f && sqr > 1e-6f) {
            return q.Normalized();
        }
    }
}

}  // namespace qv
