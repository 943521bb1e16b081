/*
 * Translates between layer names and numbers by a linear search of one table, and builds masks
 * from names through the same lookup.
 */
#include "game/world/Layers.h"

#include <array>
#include <string>
#include <utility>

#include "platform/services/Log.h"

namespace qv {
namespace {

// The array size must match the rows: too small fails to compile, too large adds rows of layer 0
// with an empty name.
constexpr std::array<std::pair<int, std::string_view>, 14> kNames = {{
    {kLayerDefault, "Default"},
    {kLayerTransparentFX, "TransparentFX"},
    {kLayerIgnoreRaycast, "Ignore Raycast"},
    {kLayerWater, "Water"},
    {kLayerUI, "UI"},
    {kLayerCrawlerGround, "CrawlerGround"},
    {kLayerRoad, "Road"},
    {kLayerMap, "Map"},
    {kLayerPlayer, "Player"},
    {kLayerEnemy, "Enemy"},
    {kLayerVehicle, "Vehicle"},
    {kLayerPedestrian, "Pedestrian"},
    {kLayerProps, "Props"},
    {kLayerTrafficNode, "TrafficNode"},
}};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (const auto& [layer, layerName] : kNames) {
        if (layerName == name) return layer;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    for (const auto& [number, layerName] : kNames) {
        if (number == layer) return layerName;
    }
    return {};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("no layer is called '" + std::string(name) +
                         "'; it is left out of the mask (see game/world/Layers.h)");
            continue;
        }
        // Names combine by OR, so order and repeats don't matter: "Water" (4) and "Road" (9) give
        // 16 + 512 = 528. The unsigned 1 keeps a shift to bit 31 valid.
        mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace qv
