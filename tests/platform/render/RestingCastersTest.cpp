#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/render/RestingCasters.h"

namespace qv::test {
namespace {

// A little world of casters: each has a key, a mesh and a place; a frame notes those shown.
struct Caster {
    std::uint64_t key;
    int mesh;
    Vector3 position;
    bool shown = true;
    std::uint64_t meshVersion = 1;
};

struct World {
    RestingCasters tracker;
    std::vector<Caster> casters;
    std::uint64_t frame = 0;
    std::vector<int> meshes = std::vector<int>(4);
    // Index in the frame's list of each caster noted (or -1).
    std::vector<long> indices;

    void Frame() {
        ++frame;
        tracker.BeginFrame(frame);
        indices.assign(casters.size(), -1);
        for (std::size_t i = 0; i < casters.size(); ++i) {
            const Caster& c = casters[i];
            if (!c.shown) continue;
            indices[i] = static_cast<long>(tracker.Note(c.key, &meshes[static_cast<std::size_t>(c.mesh)], 0,
                                                        c.meshVersion, Matrix4x4::Translate(c.position)));
        }
        tracker.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool InMap(std::size_t caster) const {
        return indices[caster] >= 0 && tracker.InRestingMap(static_cast<std::size_t>(indices[caster]));
    }
};

World ThreeStill() {
    World w;
    w.casters = {{1, 0, {0, 0, 0}}, {2, 1, {5, 0, 0}}, {3, 2, {10, 0, 0}}};
    return w;
}

TEST(RenderRestingCasters, WhatStandsStillFromTheStartGoesInTheFirstMapAndStaysValid) {
    World w = ThreeStill();
    w.Frame();
    EXPECT_FALSE(w.tracker.RestingMapHolds()) << "there is no map before the first is started";
    EXPECT_EQ(w.tracker.StartRestingMap(), 3u);
    EXPECT_TRUE(w.InMap(0) && w.InMap(1) && w.InMap(2));
    EXPECT_FALSE(w.tracker.AnyOutsideRestingMap());
    w.Frames(200);
    EXPECT_TRUE(w.tracker.RestingMapHolds());
    EXPECT_FALSE(w.tracker.AnyOutsideRestingMap());
}

TEST(RenderRestingCasters, AMapGoesStaleWhenOneOfItsCastersMovesChangesOrGoes) {
    struct Case {
        const char* what;
        void (*change)(Caster&);
    };
    const Case cases[] = {
        {"moved", [](Caster& c) { c.position.x += 0.01f; }},
        {"other mesh", [](Caster& c) { c.mesh = 3; }},
        {"mesh edited", [](Caster& c) { ++c.meshVersion; }},
        {"hidden", [](Caster& c) { c.shown = false; }},
    };
    for (const Case& c : cases) {
        World w = ThreeStill();
        w.Frame();
        w.tracker.StartRestingMap();
        w.Frame();
        ASSERT_TRUE(w.tracker.RestingMapHolds()) << c.what;
        c.change(w.casters[1]);
        w.Frame();
        EXPECT_FALSE(w.tracker.RestingMapHolds()) << c.what;
        // The next map leaves out what changed until it has held still for a while.
        EXPECT_EQ(w.tracker.StartRestingMap(), 2u) << c.what;
        EXPECT_TRUE(w.InMap(0) && w.InMap(2)) << c.what;
        EXPECT_FALSE(w.InMap(1)) << c.what;
        EXPECT_EQ(w.tracker.AnyOutsideRestingMap(), w.casters[1].shown) << c.what;
    }
}

TEST(RenderRestingCasters, AMoverStaysOutsideUntilItRestsAndTheNextMapIsStarted) {
    World w = ThreeStill();
    w.Frame();
    w.tracker.StartRestingMap();
    // Caster 1 walks for 30 frames, then stops.
    for (int i = 0; i < 30; ++i) {
        w.casters[1].position.z += 0.1f;
        w.Frame();
        if (!w.tracker.RestingMapHolds()) w.tracker.StartRestingMap();
        EXPECT_FALSE(w.InMap(1)) << "frame " << i;
        EXPECT_TRUE(w.tracker.AnyOutsideRestingMap());
    }
    // Standing still does not disturb the map it is not in, and it is not in it yet.
    w.Frames(static_cast<int>(RestingCasters::kRestFrames) + 5);
    EXPECT_TRUE(w.tracker.RestingMapHolds());
    EXPECT_FALSE(w.InMap(1));
    // A map started now (the camera went far) takes it in.
    EXPECT_EQ(w.tracker.StartRestingMap(), 3u);
    EXPECT_TRUE(w.InMap(1));
    EXPECT_FALSE(w.tracker.AnyOutsideRestingMap());
    // A map started while it still walked would not.
    w.casters[1].position.z += 1.0f;
    w.Frame();
    EXPECT_FALSE(w.tracker.RestingMapHolds());
    w.Frames(static_cast<int>(RestingCasters::kRestFrames) - 1);
    EXPECT_EQ(w.tracker.StartRestingMap(), 2u);
}

// Casters usually come in the same order every frame, but need not: a shuffled order
// must still find each caster's own state.
TEST(RenderRestingCasters, EachCasterKeepsItsOwnStateWhateverTheOrderTheyComeIn) {
    World w = ThreeStill();
    w.Frame();
    w.tracker.StartRestingMap();
    for (int i = 0; i < 10; ++i) {
        std::swap(w.casters[0], w.casters[i % 2 ? 2 : 1]);
        w.Frame();
        ASSERT_TRUE(w.tracker.RestingMapHolds()) << "nothing moved, frame " << i;
    }
    // The one with key 2 walks; the order keeps changing.
    for (int i = 0; i < 10; ++i) {
        std::swap(w.casters[1], w.casters[i % 2 ? 0 : 2]);
        for (Caster& c : w.casters) {
            if (c.key == 2) c.position.z += 0.1f;
        }
        w.Frame();
        if (!w.tracker.RestingMapHolds()) w.tracker.StartRestingMap();
        for (std::size_t c = 0; c < w.casters.size(); ++c) {
            EXPECT_EQ(w.InMap(c), w.casters[c].key != 2) << "key " << w.casters[c].key << ", frame " << i;
        }
    }
}

TEST(RenderRestingCasters, NewCastersAndForgottenOnesDoNotSpoilTheMap) {
    World w = ThreeStill();
    w.Frame();
    w.tracker.StartRestingMap();
    // A caster appearing later is drawn on top until the next map takes it in.
    w.casters.push_back({4, 0, {20, 0, 0}});
    w.Frame();
    EXPECT_TRUE(w.tracker.RestingMapHolds());
    EXPECT_FALSE(w.InMap(3));
    EXPECT_TRUE(w.tracker.AnyOutsideRestingMap());
    EXPECT_EQ(w.tracker.StartRestingMap(), 4u);
    // One hidden long ago is forgotten, and its key can come back as something new.
    w.casters[3].shown = false;
    w.Frame();
    EXPECT_FALSE(w.tracker.RestingMapHolds());
    w.tracker.StartRestingMap();
    w.Frames(static_cast<int>(RestingCasters::kForgetFrames) * 2);
    EXPECT_EQ(w.tracker.trackedCount(), 3u);
    EXPECT_TRUE(w.tracker.RestingMapHolds());
    w.casters[3] = {4, 2, {-30, 0, 0}};
    w.Frame();
    EXPECT_TRUE(w.tracker.RestingMapHolds());
    EXPECT_FALSE(w.InMap(3));
}

}  // namespace
}  // namespace qv::test
