/*
 * Turns world boxes into texel rectangles and keeps, for each map, the rectangle that differs from
 * the resting map. ToRestore reads that record before a map is drawn and Drawn replaces it
 * afterwards, so the two must alternate for each map. Forget clears the records, which makes the
 * next ToRestore ask for a whole copy.
 */
#include "platform/render/ShadowRegions.h"

#include <algorithm>
#include <cmath>

namespace qv {

void TexelRect::Add(const TexelRect& other) {
    // Empty rectangles stay out of the min and max, since their zeros would drag x0 and y0 to the
    // map's corner.
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

TexelRect TexelRect::Covering(const Matrix4x4& viewProj, const Vector3& center, const Vector3& extents, int size) {
    const TexelRect whole{0, 0, size, size};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(center.x + ((corner & 1) ? extents.x : -extents.x),
                        center.y + ((corner & 2) ? extents.y : -extents.y),
                        center.z + ((corner & 4) ? extents.z : -extents.z));
        const Vector4 clip = viewProj * Vector4{p, 1.0f};
        // Written as a negation so that a NaN w also ends here; dividing by a negative w would
        // mirror the corner.
        if (!(clip.w > 0.0f)) return whole;
        // Maps -1..1 to 0..size: with size 1024, 0.5 becomes 768.
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(size);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(size);
        if (!std::isfinite(x) || !std::isfinite(y)) return whole;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    // A texel is drawn when its centre is covered; one more on each side is spare.
    const auto clampTo = [size](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size))); };
    TexelRect rect{clampTo(std::floor(minX) - 1.0f), clampTo(std::floor(minY) - 1.0f), clampTo(std::ceil(maxX) + 1.0f),
                   clampTo(std::ceil(maxY) + 1.0f)};
    // A box off the map clamps to a line on its edge; the default rectangle makes such results
    // compare equal.
    return rect.empty() ? TexelRect{} : rect;
}

TexelRect FrameShadowRegions::ToRestore(int map, std::uint64_t generation, int size) const {
    const State& state = m_maps[std::clamp(map, 0, kMaps - 1)];
    if (!state.known || state.generation != generation) return {0, 0, size, size};
    return state.movers;
}

void FrameShadowRegions::Drawn(int map, std::uint64_t generation, const TexelRect& movers) {
    State& state = m_maps[std::clamp(map, 0, kMaps - 1)];
    state.known = true;
    state.generation = generation;
    state.movers = movers;
}

void FrameShadowRegions::Forget() {
    for (State& state : m_maps) state = {};
}

}  // namespace qv
