/*
 * Submits ImGui's draw data through OpenGL with two programs: one samples a texture, the other
 * writes the vertex colour alone. Init builds the programs, buffers and font atlas and must run
 * after the fonts are added. Render uploads the vertices and has AddCommand turn each command into
 * rebuilt indices and queued draws, splitting commands on the font atlas into plain and textured
 * triangles. The queue is issued before each callback and at the end. The GL state that SavedState
 * covers is put back afterwards.
 */
#include "app/ui/UiGlRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qv {

namespace {

// One vertex stage for both programs; TEXTURED passes the atlas coordinates on.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec4 vColor;
#ifdef TEXTURED
layout(location = 1) in vec2 aUv;
out vec2 vUv;
#endif
void main() {
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// The vertex colour tints the texel. On a white texel this gives the colour itself, which is why
// kSolidFragment can stand in for it there.
constexpr const char* kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

constexpr const char* kSolidFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// ImGui carries the texture as an opaque id; this undoes the cast made where the GL name was put
// in.
GLuint TextureOf(const ImDrawCmd& command) {
    return static_cast<GLuint>(reinterpret_cast<std::intptr_t>(command.GetTexID()));
}

// The GL state Render changes, to be put back afterwards.
struct SavedState {
    GLint program = 0, texture = 0, activeTexture = 0, vao = 0, arrayBuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0}, scissorBox[4] = {0, 0, 0, 0};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0, blendEquationRgb = 0,
          blendEquationAlpha = 0;
    GLboolean blend = GL_FALSE, cull = GL_FALSE, depth = GL_FALSE, stencil = GL_FALSE, scissor = GL_FALSE;

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The active unit is read before this switch, and the 2D binding after it, because the
        // binding belongs to a unit and Render draws with unit 0.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    void Restore() const {
        auto enable = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        glUseProgram(static_cast<GLuint>(program));
        // Goes back to unit 0, so it has to come before the caller's active unit is restored.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        // The index buffer binding needs no saving of its own: it is part of the vertex array and
        // returns with it.
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        glBlendEquationSeparate(static_cast<GLenum>(blendEquationRgb), static_cast<GLenum>(blendEquationAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        enable(GL_BLEND, blend);
        enable(GL_CULL_FACE, cull);
        enable(GL_DEPTH_TEST, depth);
        enable(GL_STENCIL_TEST, stencil);
        enable(GL_SCISSOR_TEST, scissor);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    }
};

}  // namespace

// Zero marks an object that Init never got to create. Needs the GL context to be current.
UiGlRenderer::~UiGlRenderer() {
    if (m_fontTexture) glDeleteTextures(1, &m_fontTexture);
    if (m_vertices) glDeleteBuffers(1, &m_vertices);
    if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

bool UiGlRenderer::Init(std::string& error) {
    // Both programs share the vertex source; the define switches on the atlas coordinates, which
    // the solid one does without.
    if (!m_textured.Build(kVertex, kTexturedFragment, error, "#define TEXTURED\n")) return false;
    if (!m_solid.Build(kVertex, kSolidFragment, error)) return false;
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "qorvan";
    // Indices are rebuilt as 32-bit ones here, so a list may pass 64k vertices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vertices);
    glGenBuffers(1, &m_indexBuffer);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    // This binding is recorded in the vertex array, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment. The locations
    // must match those in kVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    // The vertex array is unbound first, so later buffer bindings don't alter it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Lays out and rasterises every font added so far; the pixels belong to the atlas and stay
    // valid until ClearTexData.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!pixels || width <= 0 || height <= 0) {
        error = "the UI's fonts could not be laid out";
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &m_fontTexture);
    glBindTexture(GL_TEXTURE_2D, m_fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // Text and plain shapes now carry this texture's name in their commands, and AddCommand
    // recognises them by it.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(m_fontTexture)));
    // The atlas lives on the GPU now; ImGui keeps only the glyph layout.
    io.Fonts->ClearTexData();
    return true;
}

// Runs at the start of Render and again when a callback asks for a reset, so it must set
// everything the draws rely on apart from the buffers and the scissor box.
void UiGlRenderer::SetUpState(const ImDrawData& data, int width, int height) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha, while the target's alpha gathers coverage: 0.5 drawn over 0.5
    // gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);  // ImGui winds its shapes either way
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL expects. Maps the display rect to -1..1 with y turned over: on a
    // display 800 x 600 at the origin, (0, 0) goes to (-1, 1) and (800, 600) to (1, -1).
    const float projection[16] = {2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
                                  0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
                                  0.0f,           1.0f};
    m_solid.Use();
    // Uniforms belong to a program, so each of the two needs its own copy of the projection.
    glUniformMatrix4fv(m_solid.Location("uProjection"), 1, GL_FALSE, projection);
    m_textured.Use();
    glUniformMatrix4fv(m_textured.Location("uProjection"), 1, GL_FALSE, projection);
    glUniform1i(m_textured.Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
}

// Appends the command's indices to m_indices and one or more draws to m_draws; nothing reaches GL
// until the queue is issued. `base` is where the list's vertices start in the shared buffer.
void UiGlRenderer::AddCommand(const ImDrawList& list, const ImDrawCmd& command, std::uint32_t base,
                              const std::array<GLint, 4>& scissor) {
    const GLuint texture = TextureOf(command);
    auto addDraw = [&](bool textured, std::uint32_t first, std::uint32_t count) {
        m_draws.push_back({textured, texture, scissor, first, count});
    };
    const ImDrawIdx* indices = list.IdxBuffer.Data + command.IdxOffset;
    // Rounds down to whole triangles, so the loops below can take indices in threes.
    const std::uint32_t count = command.ElemCount - command.ElemCount % 3;
    if (count == 0) return;
    // Indices count from the command's own vertex offset: with a base of 100 and an offset of 50,
    // index 7 becomes vertex 157.
    const std::uint32_t vertexBase = base + command.VtxOffset;
    const auto first = static_cast<std::uint32_t>(m_indices.size());
    // On the font atlas the triangles whose corners all sit on the white pixel are plain;
    // everything on another texture samples it.
    bool anyPlain = false;
    // Another texture counts as textured from the start, which skips the sorting of triangles and
    // leads to the single draw below.
    bool anyTextured = texture != m_fontTexture;
    m_triangles.clear();
    if (!anyTextured) {
        const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
        const ImDrawVert* vertices = list.VtxBuffer.Data + command.VtxOffset;
        // Exact comparison works because ImGui copies this very coordinate into the vertices of
        // untextured shapes.
        auto onWhite = [&white](const ImDrawVert& v) { return v.uv.x == white.x && v.uv.y == white.y; };
        for (std::uint32_t i = 0; i < count; i += 3) {
            const ImDrawVert& a = vertices[indices[i]];
            const ImDrawVert& b = vertices[indices[i + 1]];
            const ImDrawVert& c = vertices[indices[i + 2]];
            UiLayers::Triangle triangle;
            // The bounds go to UiLayers along with the kind, for the grouping below.
            triangle.minX = std::min({a.pos.x, b.pos.x, c.pos.x});
            triangle.minY = std::min({a.pos.y, b.pos.y, c.pos.y});
            triangle.maxX = std::max({a.pos.x, b.pos.x, c.pos.x});
            triangle.maxY = std::max({a.pos.y, b.pos.y, c.pos.y});
            triangle.textured = !(onWhite(a) && onWhite(b) && onWhite(c));
            (triangle.textured ? anyTextured : anyPlain) = true;
            m_triangles.push_back(triangle);
        }
    }
    if (!(anyPlain && anyTextured)) {
        // One kind only: the command as it stands, in one draw.
        for (std::uint32_t i = 0; i < count; ++i) m_indices.push_back(vertexBase + indices[i]);
        addDraw(anyTextured, first, count);
        return;
    }
    // Gives back the triangles in a new order, with runs of one kind each. The runs count
    // positions in that order, so the indices must be written in it.
    m_layers.Build(m_triangles, m_order, m_layerRuns);
    for (const std::uint32_t triangle : m_order) {
        for (std::uint32_t k = 0; k < 3; ++k) m_indices.push_back(vertexBase + indices[triangle * 3 + k]);
    }
    // Runs count triangles and draws count indices: with `first` at 30, a run starting at 4 with 2
    // triangles draws 6 indices from 42.
    for (const UiLayers::Layer& layer : m_layerRuns) addDraw(layer.textured, first + layer.first * 3, layer.count * 3);
}

void UiGlRenderer::Render(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    // Leaves before any GL state is touched, for instance when a minimised window has no area.
    if (width <= 0 || height <= 0 || data.TotalVtxCount == 0) return;
    SavedState saved;
    saved.Save();
    SetUpState(data, width, height);

    // Every list's vertices in one buffer; the indices rebuilt to match, command by command.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    // Reserves fresh storage for the whole frame without filling it; each list copies its part in
    // below. New storage spares GL from waiting for draws that still use the old one.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.TotalVtxCount) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)), nullptr,
                 GL_STREAM_DRAW);
    m_indices.clear();
    m_draws.clear();
    std::uint32_t base = 0;
    // Callbacks run between the draws, in order: the draws before one are issued first.
    auto issue = [this]() {
        if (m_draws.empty()) return;
        glBindVertexArray(m_vao);  // a callback may have bound another
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(std::uint32_t)),
                     m_indices.data(), GL_STREAM_DRAW);
        // These two mirror the program in use and the bound texture, to skip needless switches.
        // They must agree with the Use call here; texture 0 makes the first textured draw bind its
        // own.
        bool textured = true;
        GLuint texture = 0;
        m_textured.Use();
        for (const Draw& draw : m_draws) {
            if (draw.textured != textured) {
                draw.textured ? m_textured.Use() : m_solid.Use();
                textured = draw.textured;
            }
            if (draw.textured && draw.texture != texture) {
                glBindTexture(GL_TEXTURE_2D, draw.texture);
                texture = draw.texture;
            }
            glScissor(draw.scissor[0], draw.scissor[1], draw.scissor[2], draw.scissor[3]);
            // With a bound index buffer the last argument is an offset in bytes, four for each
            // index.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(draw.first) * sizeof(std::uint32_t)));
        }
        // The next batch counts its indices from zero again, matching the index buffer it will
        // upload.
        m_indices.clear();
        m_draws.clear();
    };
    const ImVec2 offset = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(base) * static_cast<GLintptr>(sizeof(ImDrawVert)),
                        static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                        list.VtxBuffer.Data);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) {
                issue();
                // This value is a marker and not a function, so it must be caught before the call
                // below.
                if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                    SetUpState(data, width, height);
                } else {
                    command.UserCallback(&list, &command);
                }
                continue;
            }
            // ClipRect holds two corners in display coordinates. They are moved to the origin,
            // scaled to framebuffer pixels and cut to the framebuffer.
            const float x0 = std::max((command.ClipRect.x - offset.x) * scale.x, 0.0f);
            const float y0 = std::max((command.ClipRect.y - offset.y) * scale.y, 0.0f);
            const float x1 = std::min((command.ClipRect.z - offset.x) * scale.x, static_cast<float>(width));
            const float y1 = std::min((command.ClipRect.w - offset.y) * scale.y, static_cast<float>(height));
            // Skips commands that are clipped away entirely; a negative width or height would also
            // be an error for glScissor.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL's scissor counts rows from the bottom.
            const std::array<GLint, 4> scissor = {static_cast<GLint>(x0),
                                                  static_cast<GLint>(static_cast<float>(height) - y1),
                                                  static_cast<GLint>(x1 - x0), static_cast<GLint>(y1 - y0)};
            AddCommand(list, command, base, scissor);
        }
        // Advances even when all the list's commands were skipped, as its vertices take up their
        // place in the buffer regardless.
        base += static_cast<std::uint32_t>(list.VtxBuffer.Size);
    }
    // Issues what was queued after the last callback, or the whole frame when there was none; it
    // must come before the state is restored.
    issue();
    saved.Restore();
}

}  // namespace qv
