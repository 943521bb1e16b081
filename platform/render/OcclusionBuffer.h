#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace qv {

/// A small depth picture of the big opaque surfaces in front of the camera (the
/// city's walls), drawn on the CPU each frame, against which the renderer tests the
/// boxes of everything else before it sends them to the GPU. At street level most of
/// the city stands behind the first row of facades; those blocks, trees and lamps
/// cost vertex work and draw calls without adding a pixel.
///
/// The test errs towards "visible": a cell counts as covered only when it lies wholly
/// inside an occluder's outline (edges shared by two of a mesh's triangles, such as a
/// wall's diagonal, are not an outline), its depth is the occluder's farthest over the
/// cell, a box reaching behind the near plane is always visible, and anything outside
/// the picture is left to the frustum test. So a gap between two walls stays open
/// however narrow it is.
///
/// Depth is GL clip-space z over w (-1 near .. 1 far).
class OcclusionBuffer {
public:
    /// Starts a frame seen through `viewProj`, at `width` x `height` cells.
    void Begin(const Matrix4x4& viewProj, int width, int height);
    /// Triangles of a mesh: index triples into the positions, and for each triangle the
    /// edges it shares with another triangle of the list (SharedEdges).
    struct TriangleList {
        const std::vector<std::uint32_t>* indices;
        const std::vector<std::uint8_t>* sharedEdges;
    };
    /// Draws the triangles of each list, the mesh placed by `model`. Back faces (seen
    /// from the camera, clockwise fronts) are skipped.
    void AddOccluder(const std::vector<Vector3>& positions, const std::vector<TriangleList>& lists,
                     const Matrix4x4& model);
    /// One world-space triangle, clockwise seen from its front; bit 0, 1, 2 of
    /// `sharedEdges` mark edges ab, bc, ca as shared with a neighbour drawn too.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t sharedEdges = 0);
    /// Ends the occluders. Tests before this see nothing hidden.
    void Finish();

    /// For each index triple, bits 0, 1, 2 set where edge ab, bc, ca is used by another
    /// triple of the list too.
    static std::vector<std::uint8_t> SharedEdges(const std::vector<std::uint32_t>& indices);
    /// False only when the world box (centre, half size) lies wholly behind occluders.
    bool IsVisible(const Vector3& center, const Vector3& extents) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Cells that hide something behind them, after Finish.
    int coveredCells() const;

private:
    struct ClipVertex {
        float x, y, z, w;
    };
    void DrawClipped(const ClipVertex* v, std::uint8_t sharedEdges);
    void Rasterize(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, std::uint8_t sharedEdges);

    Matrix4x4 m_viewProj;
    int m_width = 0;
    int m_height = 0;
    bool m_finished = false;
    /// per cell: farthest depth of the nearest occluder there; 1 where nothing covers it
    std::vector<float> m_depth;
    std::vector<ClipVertex> m_clip;
};

}  // namespace qv
