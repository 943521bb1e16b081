#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace qv {

/// The game's object layers. Physics queries, cameras and lights filter on them
/// with masks (bit n = layer n); the names are what scene data and tools use.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerTransparentFX = 1;
inline constexpr int kLayerIgnoreRaycast = 2;
/// Harbour water: not walkable, its trigger volume is where swimming starts.
inline constexpr int kLayerWater = 4;
inline constexpr int kLayerUI = 5;
/// Building faces, roofs and every other surface the hero may crawl on.
inline constexpr int kLayerCrawlerGround = 8;
/// Road surfaces that cars drive on.
inline constexpr int kLayerRoad = 9;
/// Icons and shapes drawn only by the mini-map camera.
inline constexpr int kLayerMap = 10;
inline constexpr int kLayerPlayer = 11;
inline constexpr int kLayerEnemy = 12;
inline constexpr int kLayerVehicle = 13;
inline constexpr int kLayerPedestrian = 14;
/// Street furniture: lamp posts, benches, signal poles, trees.
inline constexpr int kLayerProps = 15;
/// The traffic road graph's path nodes: small trigger spheres the car spawner finds
/// with an overlap query; nothing collides with them.
inline constexpr int kLayerTrafficNode = 16;

/// Looks layers up by name and back; the table above is the whole list.
class Layers {
public:
    static constexpr int kLayerCount = 32;

    /// The layer called `name` (case-sensitive), or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or "" for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
};

/// A set of layers as a bit mask, for ray casts, cameras and lights.
struct LayerMask {
    std::uint32_t value = 0;

    /// Layers out of 0..31 are left out.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers) {
            if (layer >= 0 && layer < Layers::kLayerCount) mask.value |= 1u << layer;
        }
        return mask;
    }
    /// Every named layer in `names`; unknown names are logged and left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::kLayerCount && (value & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask other) const { return {value | other.value}; }
    constexpr LayerMask operator~() const { return {~value}; }
    constexpr operator std::uint32_t() const { return value; }
};

}  // namespace qv
