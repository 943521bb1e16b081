/*
 * Checks how triangles are regrouped into layers of one kind, textured or solid, without changing
 * what is drawn on top. Build returns a new order plus layers that each cover a consecutive
 * stretch of it. One shared checker verifies the rules that hold for any input, and the tests feed
 * it a button grid, random frames and an empty list. The grid also fixes the exact number and
 * kinds of layers, since a correct order alone could still use too many.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/ui/UiLayers.h"

namespace qv::test {
namespace {

using Triangle = UiLayers::Triangle;

// Takes a corner and a size but stores minimum and maximum edges, the form the overlap test needs.
Triangle Box(float x, float y, float w, float h, bool textured) { return {x, y, x + w, y + h, textured}; }

// Edges count as part of the box, so boxes that merely touch overlap, and so do zero-sized ones.
// This is the stricter reading: touching triangles must keep their order too.
bool Overlap(const Triangle& a, const Triangle& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// What every result must hold: a permutation, layers that tile it and alternate in kind,
// each holding its own kind only, and overlapping triangles still in their first order.
void ExpectSound(const std::vector<Triangle>& triangles, const std::vector<std::uint32_t>& order,
                 const std::vector<UiLayers::Layer>& layers) {
    // The size check comes first because later loops index one list by the other. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(order.size(), triangles.size());
    std::vector<std::uint32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, a valid permutation reads 0, 1, 2 and so on, so a duplicate or a missing
    // index shows up at the first mismatch.
    for (std::uint32_t i = 0; i < sorted.size(); ++i) ASSERT_EQ(sorted[i], i);
    // Tracks where the next layer must begin. Each layer starts where the last ended, and the
    // final value must equal the triangle count, so there are no gaps and no leftovers.
    std::uint32_t next = 0;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        EXPECT_EQ(layers[l].first, next);
        EXPECT_GT(layers[l].count, 0u);
        if (l > 0) {
            EXPECT_NE(layers[l].textured, layers[l - 1].textured);
        }
        for (std::uint32_t k = layers[l].first; k < layers[l].first + layers[l].count; ++k) {
            EXPECT_EQ(triangles[order[k]].textured, layers[l].textured) << "triangle " << order[k];
        }
        next += layers[l].count;
    }
    EXPECT_EQ(next, triangles.size());
    // Inverts the order: order[k] names the triangle drawn at place k, position[i] gives the place
    // of triangle i. Each pair can then be compared directly.
    std::vector<std::size_t> position(triangles.size());
    for (std::size_t k = 0; k < order.size(); ++k) position[order[k]] = k;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        for (std::size_t j = i + 1; j < triangles.size(); ++j) {
            if (Overlap(triangles[i], triangles[j])) {
                EXPECT_LT(position[i], position[j]) << "triangles " << i << " and " << j << " overlap";
            }
        }
    }
}

TEST(UiLayersTest, ButtonsWithLabelsAndBadgesNeedOnlyAsManyLayersAsTheyStackUp) {
    struct Case {
        const char* name;
        bool badges;
        std::vector<bool> kinds;
    };
    const std::vector<Case> cases = {
        // Background and label per button: every background first, then every label.
        {"labels", false, {false, true}},
        // A solid badge on each label, with a count on it: solid, textured, solid, textured.
        {"badges", true, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        std::vector<Triangle> triangles;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                // Buttons are 96 by 80 at steps of 106 by 90, so they never touch and all 15 can
                // share the same layers.
                const float x = 740.0f + 106.0f * static_cast<float>(column);
                const float y = 340.0f + 90.0f * static_cast<float>(row);
                // Two boxes with the same bounds stand for the two triangles of one background
                // quad.
                triangles.push_back(Box(x, y, 96.0f, 80.0f, false));
                triangles.push_back(Box(x, y, 96.0f, 80.0f, false));
                for (int glyph = 0; glyph < 4; ++glyph) {
                    triangles.push_back(
                        Box(x + 20.0f + 14.0f * static_cast<float>(glyph), y + 30.0f, 12.0f, 18.0f, true));
                }
                if (c.badges) {
                    // The badge starts at x + 70 and the last glyph ends at x + 74, so the badge
                    // must be drawn after the text. That forces a second solid layer, and the
                    // count on top of it a second textured one.
                    triangles.push_back(Box(x + 70.0f, y + 25.0f, 20.0f, 20.0f, false));
                    triangles.push_back(Box(x + 74.0f, y + 27.0f, 10.0f, 14.0f, true));
                }
            }
        }
        UiLayers layers;
        std::vector<std::uint32_t> order;
        std::vector<UiLayers::Layer> out;
        layers.Build(triangles, order, out);
        SCOPED_TRACE(c.name);
        ExpectSound(triangles, order, out);
        // Stops before the loop below could index past the expected kinds.
        ASSERT_EQ(out.size(), c.kinds.size());
        for (std::size_t l = 0; l < out.size(); ++l) EXPECT_EQ(out[l].textured, c.kinds[l]);
    }
}

TEST(UiLayersTest, RandomFramesKeepEveryOverlapInOrder) {
    // The fixed seed repeats the same sequence on each run. The checks are general rules and not
    // stored results, so they do not depend on the exact numbers drawn.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-200.0f, 1500.0f);
    std::uniform_real_distribution<float> size(0.0f, 300.0f);
    UiLayers layers;  // reused, as a renderer does frame after frame
    for (int frame = 0; frame < 40; ++frame) {
        std::vector<Triangle> triangles;
        // Grows from 1 triangle in the first frame to 196 in the last, before the extra box.
        const int count = 1 + frame * 5;
        for (int i = 0; i < count; ++i) {
            triangles.push_back(Box(place(random), place(random), size(random), size(random), random() % 3 == 0));
        }
        // Added in frames 9, 19, 29 and 39. It overlaps everything drawn before it, so it has to
        // stay last in the order.
        if (frame % 10 == 9) triangles.push_back(Box(-1e9f, -1e9f, 2e9f, 2e9f, false));  // far past the grid
        std::vector<std::uint32_t> order;
        std::vector<UiLayers::Layer> out;
        layers.Build(triangles, order, out);
        SCOPED_TRACE(frame);
        ExpectSound(triangles, order, out);
    }
}

TEST(UiLayersTest, NoTrianglesNoLayers) {
    UiLayers layers;
    // Both outputs start with stale entries, so the test shows that Build clears them even when
    // there is nothing to lay out.
    std::vector<std::uint32_t> order{1, 2};
    std::vector<UiLayers::Layer> out{{true, 0, 2}};
    layers.Build({}, order, out);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace qv::test
