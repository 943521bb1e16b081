#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "platform/math/Random.h"

using qv::Random;
using qv::RandomState;
using qv::RandomStream;
using qv::Vector3;

namespace {

// A state whose next NextUInt() returns exactly `output`: the first xoshiro128** output
// is rotl(s[1] * 5, 7) * 9, so undo each step with modular inverses.
RandomState StateProducing(std::uint32_t output) {
    const std::uint32_t rotated = output * 0x38E38E39u;  // * 9^-1 mod 2^32
    const std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
    return RandomState{{1u, times5 * 0xCCCCCCCDu, 3u, 4u}};  // * 5^-1 mod 2^32
}

std::vector<std::uint32_t> FirstUInts(RandomStream& stream, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(stream.NextUInt());
    }
    return out;
}

}  // namespace

TEST(MathRandom, SequenceIsPinnedAcrossPlatforms) {
    // Published xoshiro128** output for the state {1, 2, 3, 4}.
    RandomStream core;
    core.SetState(RandomState{{1, 2, 3, 4}});
    EXPECT_EQ(FirstUInts(core, 5), (std::vector<std::uint32_t>{11520u, 0u, 5927040u, 70819200u, 2031721883u}));

    // Seeding goes through splitmix64, whose first outputs for 0 are published too.
    core.InitState(0);
    EXPECT_EQ(core.State(), (RandomState{{0x7b1dcdafu, 0xe220a839u, 0xa1b965f4u, 0x6e789e6au}}));

    RandomStream seeded(RandomStream::kDefaultSeed);
    std::vector<int> ints;
    for (int i = 0; i < 5; ++i) {
        ints.push_back(seeded.Range(0, 1000));
    }
    EXPECT_EQ(ints, (std::vector<int>{768, 270, 589, 666, 519}));
}

TEST(MathRandom, SameSeedRepeatsAndDifferentSeedsDiffer) {
    RandomStream a(1234);
    RandomStream b(1234);
    RandomStream c(1235);
    std::vector<int> fromA;
    std::vector<int> fromB;
    std::vector<int> fromC;
    for (int i = 0; i < 5; ++i) {
        fromA.push_back(a.Range(0, 1 << 30));
        fromB.push_back(b.Range(0, 1 << 30));
        fromC.push_back(c.Range(0, 1 << 30));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    // Saving and restoring the state replays the same draws.
    const RandomState saved = a.State();
    const std::vector<std::uint32_t> first = FirstUInts(a, 5);
    a.SetState(saved);
    EXPECT_EQ(FirstUInts(a, 5), first);

    // An all-zero state would be stuck at zero; it is replaced by the default seed's.
    a.SetState(RandomState{});
    RandomStream fresh;
    EXPECT_EQ(FirstUInts(a, 3), FirstUInts(fresh, 3));

    // The shared stream is a RandomStream like any other, and separate streams do not disturb it.
    Random::InitState(99);
    RandomStream mirror(99);
    const int shared = Random::Range(0, 1000);
    RandomStream other(5);
    other.NextUInt();
    EXPECT_EQ(shared, mirror.Range(0, 1000));
    EXPECT_EQ(Random::Value(), mirror.Value());
}

TEST(MathRandom, IntRangesStayInsideTheirBounds) {
    RandomStream r(7);
    std::set<int> seen;
    std::set<int> seenInclusive;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const int w = r.RangeInclusive(3, 1);
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 3);
        seenInclusive.insert(w);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(seenInclusive, (std::set<int>{1, 2, 3}));

    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);

    // The largest raw draw lands on the last value below the top, never the top.
    r.SetState(StateProducing(0xFFFFFFFFu));
    EXPECT_EQ(r.Range(0, 10), 9);
    r.SetState(StateProducing(0xFFFFFFFFu));
    EXPECT_EQ(r.RangeInclusive(0, 10), 10);
    r.SetState(StateProducing(0));
    EXPECT_EQ(r.Range(-4, 10), -4);

    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int i = 0; i < 100; ++i) {
        const int wide = r.Range(kMin, kMax);
        EXPECT_LT(wide, kMax);
        const int top = r.RangeInclusive(kMax - 1, kMax);
        EXPECT_GE(top, kMax - 1);
    }
    r.SetState(StateProducing(0xFFFFFFFFu));
    EXPECT_EQ(r.RangeInclusive(kMin, kMax), kMax);
}

TEST(MathRandom, FloatRangeIncludesBothEnds) {
    struct Case {
        std::uint32_t raw;
        float value;
        float range;
    };
    // Range(2, 7.5): the smallest and largest raw draws hit the ends exactly.
    const Case cases[] = {{0u, 0.0f, 2.0f}, {0xFFu, 0.0f, 2.0f}, {0xFFFFFFFFu, 1.0f, 7.5f}, {0xFFFFFF00u, 1.0f, 7.5f}};
    RandomStream r;
    for (const Case& c : cases) {
        r.SetState(StateProducing(c.raw));
        EXPECT_EQ(r.Value(), c.value) << c.raw;
        r.SetState(StateProducing(c.raw));
        EXPECT_EQ(r.Range(2.0f, 7.5f), c.range) << c.raw;
        r.SetState(StateProducing(c.raw));
        EXPECT_EQ(r.Range(7.5f, 2.0f), c.range) << "swapped " << c.raw;
    }

    r.InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = r.Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const float big = r.Range(-3e38f, 3e38f);
        ASSERT_GE(big, -3e38f);
        ASSERT_LE(big, 3e38f);
    }
}

TEST(MathRandom, GeometricSamplesStayInTheirShapes) {
    RandomStream r(3);
    const Vector3 center{10, -2, 5};
    const Vector3 size{4, 0, 1};
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(r.InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_LE(r.InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        const qv::Quaternion q = r.Rotation();
        ASSERT_NEAR(qv::Quaternion::Dot(q, q), 1.0f, 1e-5f);
        const Vector3 p = r.PointInBox(center, size);
        ASSERT_GE(p.x, 8.0f);
        ASSERT_LE(p.x, 12.0f);
        ASSERT_EQ(p.y, -2.0f);
        ASSERT_GE(p.z, 4.5f);
        ASSERT_LE(p.z, 5.5f);
    }
}
