/*
 * Checks the table that pairs layer names with numbers and the bit masks built from it. Lookups
 * are tried in both directions, and unknown names or numbers must give a harmless answer instead
 * of failing.
 */
#include <gtest/gtest.h>

#include "game/world/Layers.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

TEST(WorldLayers, NamesAndNumbersMatchBothWays) {
    const struct {
        const char* name;
        int layer;
    } cases[] = {{"Default", kLayerDefault},
                 {"CrawlerGround", kLayerCrawlerGround},
                 {"Road", kLayerRoad},
                 {"Water", kLayerWater},
                 {"Map", kLayerMap},
                 {"Props", kLayerProps},
                 {"TrafficNode", kLayerTrafficNode}};
    for (const auto& c : cases) {
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(Layers::LayerToName(c.layer), c.name) << c.layer;
    }
    // Names are matched by exact case, and a miss gives -1.
    for (const char* unknown : {"", "crawlerground", "Nope"}) EXPECT_EQ(Layers::NameToLayer(unknown), -1) << unknown;
    // 31 still fits in a 32-bit mask but has no name, while -1 lies outside the range.
    EXPECT_EQ(Layers::LayerToName(31), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST(WorldLayers, MasksHoldExactlyTheirLayers) {
    // Old messages are cleared so that the one found below must come from this call.
    Log::ClearKept();
    const LayerMask mask = LayerMask::GetMask({"CrawlerGround", "Road", "NoSuchLayer"});
    EXPECT_EQ(mask.value, (1u << kLayerCrawlerGround) | (1u << kLayerRoad));
    EXPECT_TRUE(Log::Contains("NoSuchLayer"));
    // Numbers outside 0 to 31 have to be dropped before shifting, because shifting a 32-bit value
    // by 40 or -3 is undefined in C++.
    EXPECT_EQ(LayerMask::Of({kLayerWater, 40, -3}).value, 1u << kLayerWater);
    EXPECT_TRUE(mask.Contains(kLayerRoad));
    EXPECT_FALSE(mask.Contains(kLayerWater));
    EXPECT_FALSE((~mask).Contains(kLayerCrawlerGround));
}

}  // namespace
}  // namespace qv
