#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/ShadowRegions.h"

namespace qv::test {
namespace {

// A sun looking along z onto a 20 m square: 200 texels make 10 texels a metre, the map's
// centre at the world's origin.
constexpr int kSize = 200;
Matrix4x4 SunView() { return Matrix4x4::Ortho(-10.0f, 10.0f, -10.0f, 10.0f, -100.0f, 100.0f); }

TEST(ShadowRegions, ABoxCoversItsTexelsWithOneToSpareAndIsClampedToTheMap) {
    struct Case {
        const char* what;
        Vector3 center;
        Vector3 extents;
        TexelRect expected;
    };
    const Case cases[] = {
        {"a 2 m cube at the centre: texels 90..110", {0, 0, 0}, {1, 1, 1}, {89, 89, 111, 111}},
        {"off-centre and flat", {2.05f, -3.0f, 5.0f}, {0.5f, 0.25f, 0.0f}, {114, 66, 127, 74}},
        {"hanging over the right edge", {9.5f, 0, 0}, {1, 1, 1}, {184, 89, 200, 111}},
        {"wholly off the map", {20.0f, 0, 0}, {1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TexelRect::Covering(SunView(), c.center, c.extents, kSize), c.expected) << c.what;
    }
    // Depth along the sun does not move the footprint.
    EXPECT_EQ(TexelRect::Covering(SunView(), {0, 0, 40}, {1, 1, 1}, kSize), (TexelRect{89, 89, 111, 111}));
    // A box reaching behind a perspective eye may cover anything.
    EXPECT_EQ(TexelRect::Covering(Matrix4x4::Perspective(60.0f, 1.0f, 0.1f, 100.0f), {0, 0, 0}, {1, 1, 1}, kSize),
              (TexelRect{0, 0, kSize, kSize}));
}

TEST(ShadowRegions, RectsGrowToTakeEachOtherIn) {
    TexelRect r;
    r.Add({});
    EXPECT_TRUE(r.empty());
    r.Add({5, 6, 7, 8});
    EXPECT_EQ(r, (TexelRect{5, 6, 7, 8}));
    r.Add({1, 7, 6, 20});
    EXPECT_EQ(r, (TexelRect{1, 6, 7, 20}));
    r.Add({3, 3, 3, 9});  // empty: changes nothing
    EXPECT_EQ(r, (TexelRect{1, 6, 7, 20}));
}

TEST(ShadowRegions, AMapIsCopiedWholeUntilItHoldsTheCurrentRestingMapThenOnlyWhereItsMoversWere) {
    FrameShadowRegions regions;
    const TexelRect whole{0, 0, 64, 64};
    EXPECT_EQ(regions.ToRestore(0, 1, 64), whole);
    regions.Drawn(0, 1, {10, 10, 20, 30});
    EXPECT_EQ(regions.ToRestore(0, 1, 64), (TexelRect{10, 10, 20, 30}));
    EXPECT_EQ(regions.ToRestore(1, 1, 64), whole) << "the other map was never made";
    EXPECT_EQ(regions.ToRestore(0, 2, 64), whole) << "a new resting map";
    regions.Drawn(1, 1, {});
    EXPECT_TRUE(regions.ToRestore(1, 1, 64).empty()) << "no movers drawn: it is the resting map";
    regions.Forget();
    EXPECT_EQ(regions.ToRestore(0, 1, 64), whole);
    EXPECT_EQ(regions.ToRestore(1, 1, 64), whole);
}

// Frame after frame, with the two maps used in turn, movers wandering and the resting
// map now and then drawn anew: restoring only what ToRestore names must leave the map
// in use exactly the resting map with this frame's movers on top.
TEST(ShadowRegions, CopyingOnlyTheNamedTexelsKeepsEachMapEqualToRestingPlusItsMovers) {
    constexpr int kMap = 32;
    using Picture = std::array<int, kMap * kMap>;
    const auto stamp = [](Picture& p, const TexelRect& r, int value) {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) p[static_cast<std::size_t>(y * kMap + x)] = value;
    };
    FrameShadowRegions regions;
    Picture resting{};
    std::array<Picture, 2> maps{};
    maps[0].fill(-1);
    maps[1].fill(-1);
    std::uint64_t generation = 1;
    int used = 0;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame % 13 == 0) {
            ++generation;
            for (std::size_t i = 0; i < resting.size(); ++i) resting[i] = static_cast<int>(i) * 7 + frame;
        }
        used ^= 1;
        const TexelRect restore = regions.ToRestore(used, generation, kMap);
        for (int y = restore.y0; y < restore.y1; ++y)
            for (int x = restore.x0; x < restore.x1; ++x) {
                const auto i = static_cast<std::size_t>(y * kMap + x);
                maps[static_cast<std::size_t>(used)][i] = resting[i];
            }
        // One or two movers, somewhere new each frame; some frames none.
        TexelRect movers;
        std::vector<TexelRect> drawn;
        if (frame % 5 != 4) drawn.push_back({frame % 20, (frame * 3) % 25, frame % 20 + 4, (frame * 3) % 25 + 6});
        if (frame % 3 == 0) drawn.push_back({(frame * 7) % 28, 2, (frame * 7) % 28 + 3, 5});
        for (const TexelRect& r : drawn) {
            stamp(maps[static_cast<std::size_t>(used)], r, -100 - frame);
            movers.Add(r);
        }
        regions.Drawn(used, generation, movers);

        Picture expected = resting;
        for (const TexelRect& r : drawn) stamp(expected, r, -100 - frame);
        ASSERT_EQ(maps[static_cast<std::size_t>(used)], expected) << "frame " << frame;
    }
}

}  // namespace
}  // namespace qv::test
