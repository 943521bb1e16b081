#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace qv {

/// Merges the static pieces of a city chunk (a block's buildings and pavement, a
/// road and its markings) into one mesh with a sub-mesh per material, so a whole
/// block draws with one renderer. Uvs are in world metres divided by a tile size,
/// so textures keep their scale on boxes of any size; vertex colours tint pieces
/// that share a material.
class CityMeshBuilder {
public:
    /// Faces a box may leave out.
    enum Faces : std::uint8_t {
        kAllFaces = 0,
        kNoBottom = 1,
        kNoTop = 2,
    };

    explicit CityMeshBuilder(int subMeshCount);

    /// A box from `min` to `max`. `tile` is the metres one texture repeat covers
    /// across (x) and up (y) the faces. With `wholeCells` > 0 the texture holds that
    /// many cells (windows) across, and side faces are stretched a little to show a
    /// whole number of them, so no window is cut at a corner.
    void AddBox(int subMesh, Vector3 min, Vector3 max, Color color, Vector2 tile = {1.0f, 1.0f}, int wholeCells = 0,
                std::uint8_t skip = kNoBottom);
    /// An upward quad at height `y`.
    void AddTop(int subMesh, float minX, float minZ, float maxX, float maxZ, float y, Color color, float tile = 1.0f);
    /// Every triangle of `mesh` (all its sub-meshes), scaled then moved, into `subMesh`.
    void AddMesh(int subMesh, const Mesh& mesh, Vector3 offset, Vector3 scale, Color color);

    int subMeshCount() const { return static_cast<int>(m_indices.size()); }
    bool IsEmpty(int subMesh) const;
    int vertexCount() const { return static_cast<int>(m_positions.size()); }

    /// The mesh with only the sub-meshes that have triangles; `usedSubMeshes` gets
    /// the builder's index of each, in order, to pick the matching materials.
    std::shared_ptr<Mesh> Finish(const std::string& name, std::vector<int>& usedSubMeshes) const;

private:
    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv, Color c);

    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uvs;
    std::vector<Color> m_colors;
    std::vector<std::vector<std::uint32_t>> m_indices;
};

}  // namespace qv
