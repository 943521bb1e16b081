#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/FacingGroups.h"

namespace qv {

class Mesh;
class Texture;

/// GPU copies of meshes and textures, uploaded on first use and again whenever the
/// asset's version changes; entries unused for a while are freed, so assets that went
/// away do not pile up.
class GpuCache {
public:
    /// A mesh on the GPU: one vertex array, sub-meshes as ranges of one index buffer.
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        std::vector<std::pair<GLsizei, GLsizei>> subMeshes;  // first index, count
        /// Per sub-mesh, its triangles by the way they face (the index ranges above hold
        /// them in that order).
        std::vector<FacingGroups> facing;
        std::uint64_t version = 0;
        // A new mesh can land at a freed one's address with the same version; sizes tell them apart.
        int vertexCount = -1;
        std::size_t indexCount = 0;
        std::uint64_t lastUsed = 0;
    };

    ~GpuCache();

    /// The mesh's vertex array with the instance matrix attributes (4..7) reading `instanceBuffer`.
    const GpuMesh& MeshFor(const Mesh& mesh, GLuint instanceBuffer);
    /// The texture object; a white pixel when `texture` is null or has no pixels yet.
    GLuint TextureFor(Texture* texture);
    GLuint whiteTexture();
    /// Frees what was not used in the last `frames` frames and starts a new frame.
    void EndFrame(std::uint64_t frames = 600);

private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    void Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer);
    void Upload(Texture& texture, GpuTexture& gpu);

    std::unordered_map<const Mesh*, GpuMesh> m_meshes;
    std::unordered_map<const Texture*, GpuTexture> m_textures;
    GLuint m_white = 0;
    std::uint64_t m_frame = 1;
};

}  // namespace qv
