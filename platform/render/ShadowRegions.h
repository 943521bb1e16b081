#pragma once
#include <cstdint>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Texels [x0, x1) x [y0, y1) of a square map.
struct TexelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const TexelRect&) const = default;
    /// Grows to take in `other`.
    void Add(const TexelRect& other);
    /// The texels of a `size` x `size` map that a world box may cover seen through
    /// `viewProj`, with a texel to spare round it; empty when it lies off the map. A box
    /// reaching behind a perspective eye covers the whole map.
    static TexelRect Covering(const Matrix4x4& viewProj, const Vector3& center, const Vector3& extents, int size);
};

/// What each of the frame's shadow maps holds beyond the resting map it was copied from,
/// so that the next use copies again only the texels that differ: those where its
/// moving casters were drawn. A map made from an older resting map, or never made,
/// is copied whole.
class FrameShadowRegions {
public:
    static constexpr int kMaps = 2;

    /// The texels of map `map` to copy from the resting map of `generation` before this
    /// frame's movers are drawn into it: the whole `size` x `size` map, or only where the
    /// movers of its last use lie (empty when there were none).
    TexelRect ToRestore(int map, std::uint64_t generation, int size) const;
    /// Map `map` now holds the resting map of `generation` with movers drawn over `movers`.
    void Drawn(int map, std::uint64_t generation, const TexelRect& movers);
    /// Every map's content is lost (the maps were made anew).
    void Forget();

private:
    struct State {
        bool known = false;
        std::uint64_t generation = 0;
        TexelRect movers;
    };
    State m_maps[kMaps];
};

}  // namespace qv
