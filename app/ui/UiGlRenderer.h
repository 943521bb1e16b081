#pragma once
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "app/render/GlShader.h"
#include "platform/ui/UiLayers.h"

struct ImDrawCmd;
struct ImDrawData;
struct ImDrawList;

namespace qv {

/// Draws a frame of ImGui's draw data with OpenGL (3.3 core or ES 3.0). Plain shapes, the
/// triangles ImGui lays on the font atlas's white pixel, are drawn with a shader that
/// samples nothing: they are most of the UI's pixels, and on a software GPU the texture
/// lookup costs more than the rest of each. UiLayers orders each draw command's triangles
/// into as few plain and textured layers as the overlaps allow, so the picture is the same
/// as drawing them one by one. Leaves the GL state as it found it.
class UiGlRenderer {
public:
    UiGlRenderer() = default;
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    /// Builds the shaders, buffers and the font atlas's texture (the fonts must be added by
    /// now); false with `error` when the driver refuses them.
    bool Init(std::string& error);
    void Render(const ImDrawData& data);

private:
    struct Draw {
        bool textured = false;
        GLuint texture = 0;
        std::array<GLint, 4> scissor{};
        std::uint32_t first = 0;  // into m_indices
        std::uint32_t count = 0;
    };
    void SetUpState(const ImDrawData& data, int width, int height);
    // Appends one command's indices (rebased by `base`, where its list's vertices start in
    // the buffer) to m_indices, layer by layer, and a draw for each layer to m_draws.
    void AddCommand(const ImDrawList& list, const ImDrawCmd& command, std::uint32_t base,
                    const std::array<GLint, 4>& scissor);

    GlShader m_textured;
    GlShader m_solid;
    GLuint m_vao = 0;
    GLuint m_vertices = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_fontTexture = 0;
    UiLayers m_layers;
    std::vector<UiLayers::Triangle> m_triangles;
    std::vector<std::uint32_t> m_order;
    std::vector<UiLayers::Layer> m_layerRuns;
    std::vector<std::uint32_t> m_indices;
    std::vector<Draw> m_draws;
};

}  // namespace qv
