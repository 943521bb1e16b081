/*
 * Keeps GPU copies of meshes and textures, made on first use and remade when the source's version
 * changes. MeshFor and TextureFor look an entry up by the object's address, upload if it is stale
 * and stamp it with the current frame. EndFrame advances that frame count and now and then frees
 * entries whose stamp is too old. All of it, the destructor included, needs the GL context to be
 * current.
 */
#include "app/render/GpuCache.h"

#include <stb/stb_image.h>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"

namespace qv {

GpuCache::~GpuCache() {
    for (auto& [mesh, gpu] : m_meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [texture, gpu] : m_textures) glDeleteTextures(1, &gpu.id);
    if (m_white) glDeleteTextures(1, &m_white);
}

// A new mesh gets an empty entry from operator[], which the comparison then fills. The instance
// buffer is tied to the vertex array only during an upload, so callers must keep passing the same
// buffer for a mesh.
const GpuCache::GpuMesh& GpuCache::MeshFor(const Mesh& mesh, GLuint instanceBuffer) {
    GpuMesh& gpu = m_meshes[&mesh];
    if (gpu.version != mesh.version() || gpu.vertexCount != mesh.vertexCount() || gpu.indexCount != mesh.indexCount()) {
        Upload(mesh, gpu, instanceBuffer);
    }
    gpu.lastUsed = m_frame;
    return gpu;
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer) {
    // The GL names are made once and kept; later uploads replace the contents of the same buffers.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<float> data;
    // Twelve floats per vertex: position 3, normal 3, uv 2, colour 4. The attribute offsets below,
    // 0, 3, 6 and 8 floats, must match this order.
    data.reserve(positions.size() * 12);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Meshes may carry fewer normals, uvs or colours than positions; the gaps are filled with
        // an upward normal, a zero uv and white.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2::Zero();
        const Color c = i < colors.size() ? colors[i] : Color::White();
        data.insert(data.end(),
                    {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    std::vector<std::uint32_t> indices;
    gpu.subMeshes.clear();
    gpu.facing.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.GetTriangles(s);
        // The start is taken before Build is handed the shared index array. It relies on Build
        // adding as many indices as the list has: submeshes of 6 and 9 indices give (0, 6) and (6,
        // 9).
        gpu.subMeshes.emplace_back(static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(list.size()));
        gpu.facing.push_back(FacingGroups::Build(positions, list, indices));
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // Each attribute pointer remembers the buffer bound when it is set, so switching here makes
    // slots 4 to 7 read from the instance buffer instead of the vertices.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A 4x4 matrix fills four attribute slots, one per column of 4 floats, 64 bytes per instance.
    // The divisor of 1 moves on once per instance, not once per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>(column * 4 * sizeof(float)));
        glVertexAttribDivisor(4 + column, 1);
    }
    // The vertex array records this binding, so it must be made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.version = mesh.version();
    gpu.vertexCount = mesh.vertexCount();
    gpu.indexCount = mesh.indexCount();
}

GLuint GpuCache::whiteTexture() {
    // Made on first request and held outside m_textures, so EndFrame never frees it.
    if (!m_white) {
        const unsigned char white[4] = {255, 255, 255, 255};
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return m_white;
}

// File textures are decoded on first use and the pixels handed to the texture, so later calls go
// straight to the version check. A null texture, or one that still has no pixels, gets the shared
// white one.
GLuint GpuCache::TextureFor(Texture* texture) {
    if (!texture) return whiteTexture();
    if (texture->source() == TextureSource::File && texture->pixels().empty()) {
        // Decoded once; a file that fails stays white and is reported once.
        int w = 0, h = 0, channels = 0;
        // GL puts the first row at the bottom while image files usually start at the top. This is
        // a setting of stb_image itself, not of this one load.
        stbi_set_flip_vertically_on_load(1);
        // Asking for 4 channels makes the result RGBA whatever the file holds, which the indexing
        // below depends on.
        unsigned char* rgba = stbi_load(texture->filePath().c_str(), &w, &h, &channels, 4);
        if (rgba) {
            std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                pixels[i] = Color32(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
            }
            stbi_image_free(rgba);
            texture->SetPixels(w, h, std::move(pixels));
        } else if (!m_textures.contains(texture)) {
            Log::Warning("texture " + texture->name() + ": can't read " + texture->filePath() + "; drawn plain white");
            // Leaves an entry without a GL name, which marks the failure as reported. EndFrame
            // passes over such entries, so the warning does not come back.
            m_textures[texture].version = texture->version();
        }
    }
    if (texture->pixels().empty()) return whiteTexture();
    GpuTexture& gpu = m_textures[texture];
    // The test on the id catches an entry left by a failed load, whose version may already match.
    if (gpu.version != texture->version() || !gpu.id) Upload(*texture, gpu);
    gpu.lastUsed = m_frame;
    return gpu.id;
}

void GpuCache::Upload(Texture& texture, GpuTexture& gpu) {
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are tightly packed. This is context state and stays at 1 after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool point = texture.filter() == TextureFilter::Point;
    const bool mips = texture.filter() == TextureFilter::Trilinear;
    // Mipmaps are built from the level just uploaded, so this has to follow glTexImage2D. The
    // other filters never read them.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrap() == TextureWrap::Clamp    ? GL_CLAMP_TO_EDGE
                       : texture.wrap() == TextureWrap::Mirror ? GL_MIRRORED_REPEAT
                                                               : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture.version();
}

// Sweeps on every 120th call, so an entry can outlive `frames` by up to a sweep. With `frames` at
// 300, one last used at frame 10 survives the sweep at 240 (age 230) and goes at 360 (age 350).
void GpuCache::EndFrame(std::uint64_t frames) {
    ++m_frame;
    if (m_frame % 120 != 0) return;
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // Only the entry is read, never the mesh behind the key, so this works even after the mesh
        // has been destroyed. The texture loop keeps to the same rule.
        if (m_frame - it->second.lastUsed > frames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = m_meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second.id && m_frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.id);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qv
