#pragma once
#include <cstdint>
#include <vector>

namespace qv {

/// Reorders a frame's 2D triangles into layers of one kind each: "solid" triangles, whose
/// colour is their corners' alone, and "textured" ones, which sample a picture (the font
/// atlas, a sprite). A renderer draws each layer with one call and a shader to match, so the
/// plain panels and buttons, most of the UI's pixels, are not filled through a texture
/// lookup: on a software GPU that lookup costs more than the rest of a UI pixel.
///
/// Blending makes order matter only where triangles overlap: a triangle is never moved
/// before one it overlaps that came earlier. Overlap is judged on bounding boxes (touching
/// counts), which may keep in order triangles that only come near each other, never the
/// other way round.
class UiLayers {
public:
    struct Triangle {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        bool textured = false;
    };
    struct Layer {
        bool textured = false;
        std::uint32_t first = 0;  // into the order Build writes
        std::uint32_t count = 0;
    };

    /// Writes to `order` the positions of `triangles` (0..n-1) layer by layer, each layer in
    /// the triangles' own order, and to `layers` the kind and stretch of each layer. Layers
    /// alternate in kind; there are as few as the overlaps allow.
    void Build(const std::vector<Triangle>& triangles, std::vector<std::uint32_t>& order, std::vector<Layer>& layers);

    /// Candidates for overlap are found on a grid of squares of this many units (pixels).
    static constexpr float kCellSize = 32.0f;
    /// Cells along either side of the grid; boxes beyond it are clamped to its edge cells.
    static constexpr int kMaxCells = 128;

private:
    // Per grid cell, the triangles so far whose boxes reach into it.
    std::vector<std::vector<std::uint32_t>> m_cells;
    std::vector<int> m_layerOf;
    std::vector<std::uint32_t> m_layerStarts;
};

}  // namespace qv
