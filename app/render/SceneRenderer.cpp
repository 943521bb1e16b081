/*
 * Draws one frame of the world with OpenGL. Draw renders the cameras that own a texture first,
 * then one screen camera, either straight into the window or into a scaled target that is
 * stretched over it. For each camera, DrawCamera gathers batches, picks the lights, and draws
 * opaque batches, sky, blended batches and strips in that order. The m_pass fields, m_sun and the
 * batch lists are refilled for each camera and read by the later steps, so the order of calls
 * matters. Shader variants, render targets and mesh data are kept between frames.
 */
#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/ShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LightBeam.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldBar.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// SetFrameUniforms sends this many entries however few lights there are, so m_pointPosRange (four
// floats a light), m_pointColors (three floats) and the shader's arrays must all have room for
// this number.
constexpr int kMaxPointLights = 8;
// Materials at least this glossy get a sun highlight.
constexpr float kMinSpecularGloss = 0.12f;

// Bits of a lit shader variant; the fog mode sits above them.
constexpr unsigned kVariantLit = 1u << 0;
constexpr unsigned kVariantTextured = 1u << 1;
constexpr unsigned kVariantSpecular = 1u << 2;
constexpr unsigned kVariantShadowed = 1u << 3;
// Set only together with kVariantShadowed.
constexpr unsigned kVariantPcf4 = 1u << 4;
constexpr unsigned kVariantPoints = 1u << 5;
constexpr unsigned kVariantVertexColor = 1u << 6;
// VariantDefines gets the fog mode back with a plain right shift, so nothing may sit above it. A
// new flag takes bit 7 and moves this shift up by one.
constexpr unsigned kVariantFogShift = 7;
// The smallest share of the window's width and height the world is drawn at.
constexpr float kMinRenderScale = 0.25f;
// Triangles handed to the GPU driver before its first flush in a pass; each later flush
// waits for twice as many (see DrawBatches).
constexpr int kFirstFlushTriangles = 400;
// Sub-meshes of fewer indices are drawn whole, however they face the eye.
constexpr GLsizei kMinGroupedIndices = 3 * 48;
// Render targets of cameras gone for this many frames are freed.
constexpr std::uint64_t kTargetKeepFrames = 600;

// Turns a variant key into the text put into the lit shader's source. Key 141 is 128 + 8 + 4 + 1:
// it gives LIT, SPECULAR, SHADOWED and, since 141 >> 7 is 1, FOG_MODE 1. FOG_MODE is written even
// when it is 0, so the shader can always test it.
std::string VariantDefines(unsigned key) {
    std::string defines;
    if (key & kVariantLit) defines += "#define LIT\n";
    if (key & kVariantTextured) defines += "#define TEXTURED\n";
    if (key & kVariantSpecular) defines += "#define SPECULAR\n";
    if (key & kVariantShadowed) defines += "#define SHADOWED\n";
    if (key & kVariantPcf4) defines += "#define SHADOW_PCF4\n";
    if (key & kVariantPoints) defines += "#define POINT_LIGHTS\n";
    if (key & kVariantVertexColor) defines += "#define VERTEX_COLOR\n";
    defines += "#define FOG_MODE " + std::to_string(key >> kVariantFogShift) + "\n";
    return defines;
}

// Decides which of a camera's two DrawBatches passes a material goes into. A kind not named here
// counts as opaque: it is drawn before the sky and writes depth.
bool IsBlended(ShaderKind kind) {
    return kind == ShaderKind::Transparent || kind == ShaderKind::Additive || kind == ShaderKind::Line;
}

// Drops alpha. The scale carries a light's intensity, so the result can go above 1.
Vector3 Rgb(Color c, float scale = 1.0f) { return {c.r * scale, c.g * scale, c.b * scale}; }

// GL_FALSE tells GL to take the sixteen floats column by column, so m.m has to be stored that way.
// Both overloads write to the program in use, so the shader must have been made current first.
void Uniform(GlShader& s, const char* name, const Matrix4x4& m) {
    glUniformMatrix4fv(s.Location(name), 1, GL_FALSE, m.m);
}
void Uniform(GlShader& s, const char* name, const Vector3& v) { glUniform3f(s.Location(name), v.x, v.y, v.z); }

}  // namespace

// GL calls need the context to be current, so the renderer has to go before its context does. GL
// ignores the name 0 in these deletes, which is why a target without a framebuffer needs no test
// in the loop.
SceneRenderer::~SceneRenderer() {
    if (m_scaled.fbo) {
        glDeleteFramebuffers(1, &m_scaled.fbo);
        glDeleteTextures(1, &m_scaled.color);
        glDeleteRenderbuffers(1, &m_scaled.depth);
    }
    if (m_timer.enabled()) {
        Log::Info("render passes per frame: " + m_timer.Report() + "; last frame " + std::to_string(m_stats.drawCalls) +
                  " draws, " + std::to_string(m_stats.instances) + " instances, " + std::to_string(m_stats.triangles) +
                  " triangles, " + std::to_string(m_stats.culled) + " culled, " + std::to_string(m_stats.occluded) +
                  " occluded, shadow " + std::to_string(m_stats.shadowDrawCalls) + " draws, " +
                  std::to_string(m_stats.shadowTriangles) + " triangles");
    }
    for (auto& [texture, target] : m_targets) {
        glDeleteFramebuffers(1, &target.fbo);
        glDeleteTextures(1, &target.color);
        glDeleteRenderbuffers(1, &target.depth);
    }
    glDeleteBuffers(1, &m_instanceBuffer);
    glDeleteBuffers(1, &m_stripVbo);
    glDeleteVertexArrays(1, &m_stripVao);
    glDeleteVertexArrays(1, &m_emptyVao);
    FreeShadowMaps();
    if (m_cubeTex) glDeleteTextures(1, &m_cubeTex);
}

// Builds the programs and the fixed GL objects. It stops at the first program the driver refuses
// and returns false, leaving the reason in error. The remaining lit variants are built by UseLit
// when a draw first asks for them.
bool SceneRenderer::Init(std::string& error) {
    // The fullest variant first: a driver that takes it takes every other one.
    const unsigned fullest = kVariantLit | kVariantTextured | kVariantSpecular | kVariantShadowed | kVariantPcf4 |
                             kVariantPoints | kVariantVertexColor | (3u << kVariantFogShift);
    // Both go into m_litVariants under the key VariantKey would compute, so UseLit finds them
    // ready. The fullest key is 127 for the seven flags plus 3 << 7, which makes 511; the second
    // is 141, with linear fog.
    for (unsigned key : {fullest, kVariantLit | kVariantShadowed | kVariantSpecular | (1u << kVariantFogShift)}) {
        auto variant = std::make_unique<LitVariant>();
        if (!variant->shader.Build(shaders::kLitVertex, shaders::kLitFragment, error, VariantDefines(key))) {
            return false;
        }
        variant->ok = true;
        m_litVariants[key] = std::move(variant);
    }
    if (!m_shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    if (!m_sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    if (!m_skyCube.Build(shaders::kSkyVertex, shaders::kSkyFragment, error, "#define CUBE\n")) return false;
    if (!m_strip.Build(shaders::kUnlitVertex, shaders::kUnlitFragment, error)) return false;
    if (!m_stretch.Build(shaders::kStretchVertex, shaders::kStretchFragment, error)) return false;
    glGenBuffers(1, &m_instanceBuffer);
    glGenVertexArrays(1, &m_emptyVao);
    glGenVertexArrays(1, &m_stripVao);
    glGenBuffers(1, &m_stripVbo);
    glBindVertexArray(m_stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_stripVbo);
    // The three attributes follow the order in which strip vertices are filled: three floats of
    // position, two of texture coordinates, four of colour. Their byte offsets are 0, 12 and 20. A
    // field added to or moved in StripVertex has to be matched here, or every bar, beam, line,
    // trail and particle reads the wrong numbers.
    const GLsizei stride = sizeof(StripVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// Runs the present hook at most once a frame: Draw clears the flag and the first caller sets it.
// It has to come before anything is drawn into the window. Without a scaled target Draw calls it
// at once; with one, DrawCamera calls it after culling preparation, and StretchToWindow calls it
// again for the case where DrawCamera returned early.
void SceneRenderer::PresentPrevious() {
    if (m_presented) return;
    m_presented = true;
    if (m_presentHook) m_presentHook();
}

// Renders every camera that has a texture, then at most one camera for the window. The frame
// number goes up first because TargetFor and OccluderFor stamp their entries with it, and the
// clean-up below measures age against those stamps.
void SceneRenderer::Draw(int width, int height) {
    m_stats = {};
    ++m_frame;
    m_presented = false;
    Camera* screenCamera = nullptr;
    for (Camera* camera : RenderWorld::Get().Cameras()) {
        if (const auto& texture = camera->targetTexture()) {
            // Map cameras draw into their texture; the UI shows it.
            if (RenderTarget* target = TargetFor(*texture)) {
                DrawCamera(*camera, texture->width(), texture->height(), target->fbo, false);
            }
            // A camera with a texture never becomes the screen camera, even when its target could
            // not be made.
            continue;
        }
        screenCamera = camera;  // highest depth wins: the list is lowest first
    }
    // After the loop, so that targets drawn this frame have age 0 and stay.
    FreeUnusedTargets();
    // Looks only once in 600 frames, so an entry can outlive its limit. One last used at frame 550
    // is 50 frames old at frame 600 and stays; at frame 1200 it is 650 old and goes.
    if (m_frame % 600 == 0) {
        std::erase_if(m_occluderMeshes, [this](const auto& entry) { return m_frame - entry.second.lastUsed > 600; });
    }
    const RenderTarget* scaled = screenCamera ? ScaledTarget(width, height) : nullptr;
    if (!scaled) PresentPrevious();
    // A camera may have left its own framebuffer, viewport or scissor box bound. Clears obey the
    // scissor box and the depth mask, so both are opened here before the window is cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (!screenCamera) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (scaled) {
        // The world at the render scale, stretched to the window; the UI then draws sharp on top.
        DrawCamera(*screenCamera, m_scaledWidth, m_scaledHeight, scaled->fbo, true);
        // DrawCamera has already finished with the scaled target here; sampling a texture while it
        // is still being drawn into is undefined in GL.
        StretchToWindow(*scaled, width, height);
        m_timer.Mark(PassTimer::kStretch);
    } else {
        DrawCamera(*screenCamera, width, height, 0, true);
    }
    m_cache.EndFrame();
}

// Copies the scaled picture over the whole window with the stretch program. It reads m_scaledWidth
// and m_scaledHeight, so it must follow the ScaledTarget call that set them for this target.
void SceneRenderer::StretchToWindow(const RenderTarget& scaled, int width, int height) {
    PresentPrevious();
    // Every window pixel is written and nothing after this tests depth (the UI and the
    // overlay draw flat), so the window's depth buffer is left alone.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // DrawCamera left the viewport at the camera's rectangle inside the smaller target; it has to
    // grow to the window here.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    m_stretch.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scaled.color);
    // At a whole fraction of the window each world pixel covers a square of window pixels:
    // doubling it keeps it sharp and costs software GL a third less than blending.
    const bool whole =
        width % m_scaledWidth == 0 && height % m_scaledHeight == 0 && width / m_scaledWidth == height / m_scaledHeight;
    // A 1600 by 900 window at scale 0.5 has an 800 by 450 picture: both sides divide by 2, so
    // nearest is used. At 0.75 the picture is 1200 by 675, 1600 leaves a rest of 400, and linear
    // is used. The two factors must also be equal, or pixels would become oblongs.
    const GLint filter = whole ? GL_NEAREST : GL_LINEAR;
    // Filters belong to the texture object and stay set, so they are sent only on a change.
    // ScaledTarget sets m_scaledFilter to 0, which is neither filter, so a picture with new
    // storage gets them again.
    if (filter != m_scaledFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        m_scaledFilter = filter;
    }
    glUniform1i(m_stretch.Location("uPicture"), 0);
    // This vertex array has no attributes: the shader has to make its six corners from the vertex
    // number. A core profile context refuses to draw with no vertex array bound at all.
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Keeps the scale between kMinRenderScale and 1. Infinity and NaN become 1; NaN has to be caught
// beforehand because std::clamp would let it through.
void SceneRenderer::SetRenderScale(float scale) {
    m_renderScale = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

// Gives the target the world is drawn into before it is stretched, or null when the world can go
// straight into the window. The colour texture and depth storage are made again only when the size
// changes.
const SceneRenderer::RenderTarget* SceneRenderer::ScaledTarget(int width, int height) {
    // A window without a depth buffer needs a target of its own even at scale 1, since the depth
    // test has nothing to work with there.
    if (m_renderScale >= 1.0f && m_windowHasDepth) return nullptr;
    // Rounded to the nearest pixel and kept at 1 or more. Rounding can bring back the full size:
    // 400 pixels at 0.999 is 399.6, which becomes 400. The test below then skips a target that
    // would save nothing.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * m_renderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * m_renderScale)));
    if (w >= width && h >= height && m_windowHasDepth) return nullptr;
    if (m_scaled.fbo && w == m_scaledWidth && h == m_scaledHeight) return &m_scaled;
    if (m_scaledFailed && w == m_scaledWidth && h == m_scaledHeight) return nullptr;
    if (!m_scaled.fbo) {
        glGenFramebuffers(1, &m_scaled.fbo);
        glGenTextures(1, &m_scaled.color);
        glGenRenderbuffers(1, &m_scaled.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_scaled.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, m_scaled.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_scaled.depth);
    glBindTexture(GL_TEXTURE_2D, m_scaled.color);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Matches neither GL filter, so StretchToWindow sets both. A new texture's default minifying
    // filter expects mipmaps, which this one doesn't have, and it could not be sampled properly
    // with that default.
    m_scaledFilter = 0;
    // Gives the texture storage in one of two byte orders and attaches it, returning the
    // framebuffer's status. Calling it a second time replaces the first storage, so the fallback
    // works on the same texture name.
    const auto attachColor = [&](bool windowOrder) {
        if (windowOrder) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_scaled.color, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER);
    };
    // Stored in the window's own byte order where the API has it (desktop GL): software GL
    // then stretches it to a window without depth by a path many times cheaper than running
    // the shader per pixel, and copies it at the window's size as a plain blit. A driver
    // that can't draw into that gets the usual order.
    GLenum status = epoxy_is_desktop_gl() ? attachColor(true) : GL_FRAMEBUFFER_UNSUPPORTED;
    // Also the path taken on OpenGL ES, where the status starts as unsupported and the window's
    // order is not tried.
    if (status != GL_FRAMEBUFFER_COMPLETE) status = attachColor(false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_scaledWidth = w;
    m_scaledHeight = h;
    m_scaledFailed = status != GL_FRAMEBUFFER_COMPLETE;
    if (m_scaledFailed) {
        Log::Warning(m_windowHasDepth
                         ? "this GPU can't draw the world below the window's size; the render scale stays at 1"
                         : "this GPU can't draw the world into a target of its own, and the window has no depth "
                           "buffer: what is near may not hide what is behind it");
        return nullptr;
    }
    return &m_scaled;
}

// Finds or makes the framebuffer behind a render texture. Storage is made again when the texture's
// version changes, while the GL names are kept. Entries are keyed by the texture's address, and
// the stamp taken here keeps them from FreeUnusedTargets.
SceneRenderer::RenderTarget* SceneRenderer::TargetFor(const RenderTexture& texture) {
    RenderTarget& target = m_targets[&texture];
    target.lastUsed = m_frame;
    if (target.fbo && target.version == texture.version()) return &target;
    if (!target.fbo) {
        glGenFramebuffers(1, &target.fbo);
        glGenTextures(1, &target.color);
        glGenRenderbuffers(1, &target.depth);
    }
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const bool point = texture.filter() == TextureFilter::Point;
    // Set explicitly because there are no mipmaps; with GL's default minifying filter the texture
    // would be incomplete when the UI samples it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    // A request for 16 bits gets 16, and any other number above zero gets 24. With zero bits the
    // depth attachment is taken off, because a storage from an earlier version may still be
    // attached and have another size.
    if (texture.depthBits() > 0) {
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, texture.depthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              texture.width(), texture.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.version = texture.version();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("render texture '" + texture.name() + "' (" + std::to_string(texture.width()) + "x" +
                     std::to_string(texture.height()) + ") can't be drawn into on this GPU; its camera shows nothing");
        glDeleteFramebuffers(1, &target.fbo);
        target.fbo = 0;
        return nullptr;
    }
    return &target;
}

// Deletes targets no camera has drawn into for more than kTargetKeepFrames frames: at an age of
// exactly 600 one stays, at 601 it goes. The iterator must come from erase, since the erased one
// is no longer valid.
void SceneRenderer::FreeUnusedTargets() {
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (m_frame - it->second.lastUsed > kTargetKeepFrames) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

// Looks a texture up without making anything, so it gives 0 for a null or ordinary texture and for
// a render texture no camera has drawn yet. The cast relies on the RenderTarget source being
// reported only by objects that really are RenderTexture.
GLuint SceneRenderer::RenderTargetTexture(const Texture* texture) const {
    if (!texture || texture->source() != TextureSource::RenderTarget) return 0;
    const auto it = m_targets.find(static_cast<const RenderTexture*>(texture));
    return it != m_targets.end() && it->second.fbo ? it->second.color : 0;
}

// Refills the lists one camera's pass works from: m_batches with their matrices in
// m_frameMatrices, and m_casters when shadows are wanted. It takes only layers in the mask. Sky
// materials are left out because DrawSky handles the sky.
void SceneRenderer::CollectBatches(std::uint32_t layerMask, bool casters) {
    m_batches.clear();
    m_frameMatrices.clear();
    RenderWorld::Get().ForEachBatch(layerMask, [&](const RenderWorld::Batch& batch) {
        if (batch.material->shader() == ShaderKind::Sky) return;
        m_batches.push_back(
            {batch.mesh, batch.subMesh, batch.material, m_frameMatrices.size(), batch.matrices->size()});
        // Batches hold a start index and a count, not pointers, because this vector moves its
        // contents as it grows. After a batch of 10 and one of 5, the next starts at 15.
        m_frameMatrices.insert(m_frameMatrices.end(), batch.matrices->begin(), batch.matrices->end());
    });
    // Shadow casters: lit surfaces of renderers that cast, skinned ones in their rest shape.
    m_casters.clear();
    if (casters) m_restingCasters.BeginFrame(m_frame);
    RenderWorld::Get().ForEachRenderer(
        [&](const RenderWorld::RenderItem& item) {
            // Maps pass casters as false, so for them this visit does nothing and m_casters stays
            // empty.
            if (!casters || !item.renderer->castShadows()) return;
            const int lastSubMesh = item.mesh->subMeshCount() - 1;
            for (std::size_t i = 0; i < item.materials->size(); ++i) {
                const Material* material = (*item.materials)[i].get();
                if (!material || material->shader() != ShaderKind::Standard) continue;
                // Renderer addresses stay below 2^48; the material slot goes above them.
                const std::uint64_t key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(item.renderer)) ^
                                          (static_cast<std::uint64_t>(i) << 48);
                // Extra materials draw the last sub-mesh again: three materials on a mesh with two
                // sub-meshes use 0, 1 and 1.
                const int subMesh = std::min(static_cast<int>(i), lastSubMesh);
                const std::size_t index =
                    m_restingCasters.Note(key, item.mesh, subMesh, item.mesh->version(), *item.localToWorld);
                // The matrix is kept by pointer, unlike the batch matrices, so the renderer's own
                // matrix must stay in place for as long as m_casters is used. The index ties the
                // entry to its note in m_restingCasters and travels with it through the sort
                // below.
                m_casters.push_back({item.mesh, subMesh, item.localToWorld, index});
            }
        },
        layerMask);
    if (casters) m_restingCasters.EndFrame();
    // Puts equal meshes, and within them equal sub-meshes, next to each other. The order of the
    // addresses themselves has no meaning.
    std::sort(m_casters.begin(), m_casters.end(), [](const Caster& a, const Caster& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
    });
    // Skinned meshes are drawn in their rest shape, one at a time.
    RenderWorld::Get().ForEachRenderer(
        [&](const RenderWorld::RenderItem& item) {
            if (item.renderer->kind() != RendererKind::SkinnedMesh) return;
            for (std::size_t i = 0; i < item.materials->size(); ++i) {
                const Material* material = (*item.materials)[i].get();
                if (!material || material->shader() == ShaderKind::Sky) continue;
                // Each gets a batch of one instance, appended after the collected batches; from
                // here on DrawBatches treats both sorts alike.
                m_batches.push_back({item.mesh, std::min(static_cast<int>(i), item.mesh->subMeshCount() - 1), material,
                                     m_frameMatrices.size(), 1});
                m_frameMatrices.push_back(*item.localToWorld);
            }
        },
        layerMask);
}

// Takes the first directional light with an intensity above zero as the sun and fills m_sun from
// it. The state is wiped first, so with no such light a camera gets no sun rather than the
// previous camera's. Returns null in that case.
const Light* SceneRenderer::FindSun() {
    m_sun = {};
    m_sampledShadow = 0;
    const Light* sun = nullptr;
    RenderWorld::Get().ForEachLight([&](const Light& light) {
        if (!sun && light.type() == LightType::Directional && light.intensity() > 0.0f) sun = &light;
    });
    if (!sun) return nullptr;
    m_sun.present = true;
    m_sun.direction = sun->transform()->forward().Normalized();
    m_sun.color = Rgb(sun->color(), sun->intensity());
    return sun;
}

// Draws the world as one camera sees it into the given framebuffer. The shadows flag marks the
// screen's camera and also switches on fog, occlusion, world bars and light beams; map cameras go
// without all of these. On return depth writes are on again and depth test, blending, culling and
// scissor are off.
void SceneRenderer::DrawCamera(Camera& camera, int width, int height, GLuint framebuffer, bool shadows) {
    const PixelRect rect = camera.pixelRect(width, height);
    const auto x = static_cast<GLint>(rect.x), y = static_cast<GLint>(rect.y);
    const auto w = static_cast<GLsizei>(rect.width), h = static_cast<GLsizei>(rect.height);
    // A camera with an empty rectangle costs nothing: it returns before anything is collected or
    // bound.
    if (w <= 0 || h <= 0) return;
    const float aspect = camera.aspect(width, height);
    CollectBatches(camera.cullingMask(), shadows);
    m_timer.Mark(PassTimer::kCollect);
    // Needed by map cameras too: they have no shadow pass of their own but still light the world
    // with the sun's direction and colour.
    const Light* sun = FindSun();
    if (shadows) {
        RenderShadowMap(camera, sun);
        m_timer.Mark(PassTimer::kShadow);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, but the scissor box does. Without it a camera that
    // covers part of the target would wipe the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const Color bg = camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // A depth clear does nothing while depth writes are off, so they are switched on before it.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
            // The sky fills every pixel the world leaves open, so only depth needs clearing.
            glClear(RenderSettings::skybox() ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    const Matrix4x4 viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    const Vector3 eye = camera.transform()->position();
    // A new pass number makes UseLit send the frame uniforms again to each variant it meets,
    // because the view, lights and fog below may differ from the last camera's. Forgetting the
    // current shader makes it bind the program again after whatever other code has bound.
    ++m_pass;
    m_currentLit = nullptr;
    m_passViewProj = viewProj;
    m_passEye = eye;
    m_passForward = camera.transform()->forward().Normalized();
    // A map looks down from far above: fog would only wash it out.
    m_passFogMode = shadows ? FogModeIndex() : 0;
    m_passShadows = m_sun.shadowMode != 0;
    CollectPointLights(eye);

    // The planes come from projection times view, so SeesBox tests boxes in world space.
    const Frustum frustum = FrustumOf(viewProj);
    // Only the screen's view: map cameras look down on roofs, where little hides anything.
    m_passOcclusion = shadows && !camera.orthographic();
    m_passPerspective = !camera.orthographic();
    if (m_passOcclusion) {
        m_timer.Mark(PassTimer::kClear);
        // Projects through m_passViewProj and reads the batches collected above, so both must be
        // in place. DrawBatches then asks m_occlusion about every box that has passed its cheaper
        // tests.
        BuildOccluders(frustum, w, h);
        m_timer.Mark(PassTimer::kOcclusion);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles are front faces here, the opposite of GL's default. With the default,
    // culling would throw away the outside of every mesh.
    glFrontFace(GL_CW);
    // Drawing into a target of its own, the world can be gathered and culled while the
    // previous frame is still being finished and presented.
    if (framebuffer != 0 && shadows) PresentPrevious();
    // Opaque batches go first, with depth writes on, so that the sky and everything blended are
    // tested against a finished depth buffer.
    DrawBatches(frustum, eye, false);
    m_timer.Mark(PassTimer::kOpaque);
    // The sky goes in after the opaque world, only where nothing covers it (its depth is the far plane).
    if (camera.clearFlags() == CameraClearFlags::Skybox && RenderSettings::skybox()) {
        DrawSky(viewProj, eye);
        // DrawSky has put its own program in use and turned culling off. If the old pointer
        // stayed, UseLit could believe its shader was still bound and write uniforms into the
        // sky's program.
        m_currentLit = nullptr;
        glEnable(GL_CULL_FACE);
        m_timer.Mark(PassTimer::kSky);
    }
    // Blended surfaces mix with what is already there, so they follow the sky. They test depth but
    // do not write it, so one of them never hides another drawn after it.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawBatches(frustum, eye, true);
    m_timer.Mark(PassTimer::kBlended);
    // Strips, bars and beams rely on the blending and depth state set above. Each chooses its own
    // blend function.
    DrawStrips(viewProj, eye);
    if (shadows) DrawWorldBars(camera);
    if (shadows) DrawLightBeams(camera);
    m_timer.Mark(PassTimer::kStrips);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
    m_currentLit = nullptr;
}

// Draws the sky from six face textures when all are there, else as a gradient of three colours.
// The skybox must be set; DrawCamera checks it. It leaves culling off and another program in use,
// which its caller puts right.
void SceneRenderer::DrawSky(const Matrix4x4& viewProj, const Vector3& eye) {
    const Material& sky = *RenderSettings::skybox();
    // The sky turns with the camera but never moves with it.
    const Matrix4x4 rotationOnly = viewProj * Matrix4x4::Translate(eye);
    bool cube = true;
    for (std::string_view face : Material::kSkyFaces) {
        const auto texture = sky.GetTexture(face);
        // One missing or empty face is enough to fall back to the gradient, so the upload below
        // can read all six without testing them.
        if (!texture || texture->pixels().empty()) cube = false;
    }
    GlShader& shader = cube ? m_skyCube : m_sky;
    shader.Use();
    Uniform(shader, "uInvViewProj", rotationOnly.Inverse());
    const float exposure = sky.HasProperty("_Exposure") ? sky.GetFloat("_Exposure") : 1.0f;
    glUniform1f(shader.Location("uExposure"), exposure);
    if (cube) {
        std::uint64_t version = sky.version();
        // Faces are uploaded again only when another material becomes the sky or the material's
        // version changes. Material changes that raise the version without touching a face cost an
        // upload as well.
        if (!m_cubeTex || m_cubeMaterial != &sky || m_cubeVersion != version) {
            if (!m_cubeTex) glGenTextures(1, &m_cubeTex);
            glBindTexture(GL_TEXTURE_CUBE_MAP, m_cubeTex);
            // Front is +z, back -z, left -x, right +x, up +y, down -y.
            const GLenum targets[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z,
                                       GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                       GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y};
            for (int i = 0; i < 6; ++i) {
                const auto texture = sky.GetTexture(Material::kSkyFaces[static_cast<std::size_t>(i)]);
                glTexImage2D(targets[i], 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             texture->pixels().data());
            }
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            m_cubeMaterial = &sky;
            m_cubeVersion = version;
        }
        // Unit 0 belongs to the main texture and unit 1 to the shadow map. Unit 0 is made active
        // again afterwards.
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_CUBE_MAP, m_cubeTex);
        glUniform1i(shader.Location("uCubeTex"), 2);
        glActiveTexture(GL_TEXTURE0);
    } else {
        Uniform(shader, "uTop",
                Rgb(sky.HasProperty("_SkyTopColor") ? sky.GetColor("_SkyTopColor") : Color(0.25f, 0.45f, 0.8f)));
        Uniform(
            shader, "uHorizon",
            Rgb(sky.HasProperty("_SkyHorizonColor") ? sky.GetColor("_SkyHorizonColor") : Color(0.75f, 0.82f, 0.9f)));
        Uniform(shader, "uBottom",
                Rgb(sky.HasProperty("_SkyBottomColor") ? sky.GetColor("_SkyBottomColor") : Color(0.35f, 0.33f, 0.3f)));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_emptyVao);
    // One triangle with no vertex data behind it; the shader makes its corners from the vertex
    // number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++m_stats.drawCalls;
}

// Measures from each chosen light to the nearest point of a box given by centre and half sizes. A
// light at x = 10 with range 4 against a box at 0 with half size 5 leaves a gap of 5, and 25 is
// not below 16; with half size 7 the gap is 3, and 9 is. Only the lights CollectPointLights kept
// are asked.
bool SceneRenderer::ReachedByPointLight(const Vector3& c, const Vector3& e) const {
    for (int i = 0; i < m_pointCount; ++i) {
        const float* light = &m_pointPosRange[i * 4];
        const Vector3 d(std::max(std::fabs(light[0] - c.x) - e.x, 0.0f),
                        std::max(std::fabs(light[1] - c.y) - e.y, 0.0f),
                        std::max(std::fabs(light[2] - c.z) - e.z, 0.0f));
        if (d.SqrMagnitude() < light[3] * light[3]) return true;
    }
    return false;
}

// Says whether a world box may touch the shadow map. The answer is no only if all eight corners
// lie beyond the same side, so a box reaching from -1.2 to 1.3 in x counts as inside although both
// ends are out. A wrong yes costs only a lookup; a wrong no would lose a shadow. Depth is not
// tested.
bool SceneRenderer::InShadowMap(const Vector3& center, const Vector3& extents) const {
    // The map is an orthographic box: outside it on one side in x or y is outside it.
    bool left = true, right = true, below = true, above = true;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign for x, y and z: i = 5 is +x, -y, +z.
        const Vector3 corner(center.x + ((i & 1) ? extents.x : -extents.x),
                             center.y + ((i & 2) ? extents.y : -extents.y),
                             center.z + ((i & 4) ? extents.z : -extents.z));
        // No division by w is needed, because an orthographic matrix leaves w at 1.
        const Vector3 p = m_sun.viewProj.MultiplyPoint3x4(corner);
        left = left && p.x < -1.0f;
        right = right && p.x > 1.0f;
        below = below && p.y < -1.0f;
        above = above && p.y > 1.0f;
    }
    return !(left || right || below || above);
}

// An instanced draw counts its instances from 0, so the start is put into the attribute pointers
// instead. With matrices of 64 bytes, instance 10 puts attributes 4 to 7 at 640, 656, 672 and 688.
// The pointers are stored in the bound vertex array, so this must be called again for each draw
// item, after its array is bound.
void SceneRenderer::PointInstances(std::size_t firstInstance) {
    // The mesh's vertex array is bound; its matrix columns now start at that instance.
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const std::size_t base = firstInstance * sizeof(Matrix4x4);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    }
}

// Replaces the whole content of the instance buffer, starting at byte 0. Offsets handed out for an
// earlier upload mean nothing afterwards, so DrawBatches gathers all its matrices first and
// uploads once.
void SceneRenderer::UploadInstances(const Matrix4x4* matrices, std::size_t count) {
    const auto bytes = static_cast<GLsizeiptr>(count * sizeof(Matrix4x4));
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    if (bytes > m_instanceCapacity) {
        // Never smaller than 64 matrices, so small scenes do not make the store grow again and
        // again.
        m_instanceCapacity = std::max<GLsizeiptr>(bytes, 64 * static_cast<GLsizeiptr>(sizeof(Matrix4x4)));
        glBufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old store so the driver need not wait for the previous draw.
        glBufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, matrices);
}

// Chooses the lights the shader will get for this camera and packs them into flat arrays: position
// and range in fours, colour times intensity in threes. Lights of any kind but directional are
// treated as point lights.
void SceneRenderer::CollectPointLights(const Vector3& eye) {
    struct Near {
        float distance;
        const Light* light;
    };
    std::vector<Near> points;
    RenderWorld::Get().ForEachLight([&](const Light& light) {
        if (light.type() == LightType::Directional || light.intensity() <= 0.0f || light.range() <= 0.0f) return;
        // Distance to the edge of the light's reach, negative when the eye is inside it. A light
        // 30 m away with range 25 scores 5 and comes before one 10 m away with range 2, which
        // scores 8.
        const float d = (light.transform()->position() - eye).Magnitude() - light.range();
        points.push_back({d, &light});
    });
    std::sort(points.begin(), points.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
    m_pointCount = std::min<int>(static_cast<int>(points.size()), kMaxPointLights);
    // SetFrameUniforms sends all the slots, so those beyond the count are cleared rather than left
    // holding the last camera's lights.
    std::fill(std::begin(m_pointPosRange), std::end(m_pointPosRange), 0.0f);
    std::fill(std::begin(m_pointColors), std::end(m_pointColors), 0.0f);
    for (int i = 0; i < m_pointCount; ++i) {
        const Light& light = *points[static_cast<std::size_t>(i)].light;
        const Vector3 p = light.transform()->position();
        const Vector3 c = Rgb(light.color(), light.intensity());
        m_pointPosRange[i * 4] = p.x;
        m_pointPosRange[i * 4 + 1] = p.y;
        m_pointPosRange[i * 4 + 2] = p.z;
        m_pointPosRange[i * 4 + 3] = light.range();
        m_pointColors[i * 3] = c.x;
        m_pointColors[i * 3 + 1] = c.y;
        m_pointColors[i * 3 + 2] = c.z;
    }
}

// Sends what is the same for every draw of one pass. The shader must be in use, since GL writes
// uniforms to the current program; they stay there, so UseLit calls this once per variant and
// pass.
void SceneRenderer::SetFrameUniforms(GlShader& shader) {
    Uniform(shader, "uViewProj", m_passViewProj);
    Uniform(shader, "uLightViewProj", m_sun.viewProj);
    Uniform(shader, "uSunDir", m_sun.direction);
    // Black when there is no sun, so a variant needs no case of its own for it.
    Uniform(shader, "uSunColor", m_sun.present ? m_sun.color : Vector3::Zero());
    Uniform(shader, "uAmbient", Rgb(RenderSettings::ambientLight()));
    glUniform1f(shader.Location("uShadowTexel"), 1.0f / static_cast<float>(m_shadowSize));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_passShadows ? m_sampledShadow : 0);
    glUniform1i(shader.Location("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(shader.Location("uMainTex"), 0);
    glUniform1i(shader.Location("uPointCount"), m_pointCount);
    glUniform4fv(shader.Location("uPointPosRange"), kMaxPointLights, m_pointPosRange);
    glUniform3fv(shader.Location("uPointColor"), kMaxPointLights, m_pointColors);
    SetFogUniforms(shader, m_passEye);
}

// Gives the number that VariantKey shifts into the key and that the strip shader gets as uFogMode:
// 0 is none, 1 linear, 2 exponential, 3 exponential squared. The shaders must use the same
// numbers.
int SceneRenderer::FogModeIndex() const {
    if (!RenderSettings::fog()) return 0;
    switch (RenderSettings::fogMode()) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// Picks the cheapest shader that still draws this item correctly. A lit, textured, glossy material
// inside a fine shadow map with exponential fog gives 1 + 2 + 4 + 8 + 16 and 2 << 7, which is 287.
unsigned SceneRenderer::VariantKey(const Material& material, const Mesh& mesh, bool inShadowMap,
                                   bool nearPointLight) const {
    unsigned key = static_cast<unsigned>(m_passFogMode) << kVariantFogShift;
    // Meshes without colours read white from the vertex buffer: no need to carry it per pixel.
    if (!mesh.colors().empty()) key |= kVariantVertexColor;
    if (material.mainTexture()) key |= kVariantTextured;
    // Other kinds are not lit, so fog, vertex colours and texture are all they can ask for.
    if (material.shader() != ShaderKind::Standard) return key;
    key |= kVariantLit;
    // A highlight of a few per cent on a rough surface is not worth its cost per pixel.
    if (material.GetFloat("_Glossiness") >= kMinSpecularGloss) key |= kVariantSpecular;
    if (m_passShadows && inShadowMap) {
        key |= kVariantShadowed;
        // Four taps only pay off on a fine map; on a coarse one the linear compare is soft enough.
        if (m_sun.shadowMode == 2 && m_shadowSize >= 2048) key |= kVariantPcf4;
    }
    if (nearPointLight) key |= kVariantPoints;
    return key;
}

// Makes the variant for a key current and brings its pass uniforms up to date, building it on
// first use. Returns null if the driver refused it. The failed entry stays in the map, so the
// build is tried and the error logged once, not at every draw.
GlShader* SceneRenderer::UseLit(unsigned key) {
    std::unique_ptr<LitVariant>& variant = m_litVariants[key];
    if (!variant) {
        variant = std::make_unique<LitVariant>();
        std::string error;
        variant->ok = variant->shader.Build(shaders::kLitVertex, shaders::kLitFragment, error, VariantDefines(key));
        if (!variant->ok)
            Log::Error("a lit shader variant was refused by the GPU driver; its meshes are not drawn: " + error);
    }
    if (!variant->ok) return nullptr;
    GlShader* shader = &variant->shader;
    // Binding comes before SetFrameUniforms, which writes to the current program. m_currentLit is
    // right only as long as whoever binds another program between draws sets it to null.
    if (shader != m_currentLit) {
        shader->Use();
        m_currentLit = shader;
    }
    if (variant->pass != m_pass) {
        SetFrameUniforms(*shader);
        variant->pass = m_pass;
    }
    return shader;
}

// Shared by the lit variants and the strip program, so lines, trails and particles fade just as
// the meshes around them do. The parameters for every mode are sent; the mode decides which count.
void SceneRenderer::SetFogUniforms(GlShader& shader, const Vector3& eye) {
    glUniform1i(shader.Location("uFogMode"), m_passFogMode);
    glUniform3f(shader.Location("uFogParams"), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance(),
                RenderSettings::fogDensity());
    Uniform(shader, "uFogColor", Rgb(RenderSettings::fogColor()));
    Uniform(shader, "uCamPos", eye);
    Uniform(shader, "uCamForward", m_passForward);
}

// Sends what changes from one material to the next. Variants are shared by many materials, so
// every value is written for each draw, defaults included; one left out would keep the previous
// material's value.
void SceneRenderer::BindMaterial(const Material& material, GlShader& shader) {
    const Color color = material.HasProperty("_Color") ? material.GetColor("_Color") : Color::White();
    glUniform4f(shader.Location("uColor"), color.r, color.g, color.b, color.a);
    const Vector3 emission =
        material.HasProperty("_EmissionColor") ? Rgb(material.GetColor("_EmissionColor")) : Vector3::Zero();
    Uniform(shader, "uEmission", emission);
    glUniform1f(shader.Location("uGloss"), material.GetFloat("_Glossiness"));
    const Vector2 scale = material.GetTextureScale("_MainTex");
    const Vector2 offset = material.GetTextureOffset("_MainTex");
    const bool placed = material.textures().contains("_MainTex");
    glUniform4f(shader.Location("uTexST"), placed ? scale.x : 1.0f, placed ? scale.y : 1.0f, offset.x, offset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_cache.TextureFor(material.mainTexture().get()));
    // Additive surfaces leave what is behind them at full strength and only add to it. The blend
    // function has an effect only while GL_BLEND is on, so setting it for opaque materials changes
    // nothing.
    if (material.shader() == ShaderKind::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Culls and draws either the opaque or the blended batches of the pass. Surviving instances are
// copied into m_visible, uploaded in one go, and drawn by items that hold a start and a count in
// that array. Blended batches keep the order they were collected in and are not sorted by
// distance.
void SceneRenderer::DrawBatches(const Frustum& frustum, const Vector3& eye, bool blended) {
    // First what is seen of every batch, then the draws: opaque ones nearest first across
    // batches, so the depth test throws away hidden fragments before they are shaded.
    m_drawItems.clear();
    m_visible.clear();
    for (std::size_t b = 0; b < m_batches.size(); ++b) {
        const FrameBatch& batch = m_batches[b];
        if (IsBlended(batch.material->shader()) != blended) continue;
        const Mesh::Bounds& bounds = batch.mesh->bounds();
        const std::size_t first = m_visible.size();
        m_instanceOrder.clear();
        // Pixels beyond the shadow map are never shadowed: their draw skips the lookup.
        // Likewise the point lights, for draws none of them reaches.
        bool reachesShadowMap = false;
        bool nearPointLight = false;
        const float drawDistance = batch.material->drawDistance();
        for (std::size_t i = 0; i < batch.count; ++i) {
            const Matrix4x4& m = m_frameMatrices[batch.first + i];
            Vector3 c, e;
            WorldBox(m, bounds.center, bounds.extents, c, e);
            if (!frustum.SeesBox(c, e)) {
                ++m_stats.culled;
                continue;
            }
            // Distance from the eye to the nearest point of the box.
            const Vector3 d(std::max(std::fabs(eye.x - c.x) - e.x, 0.0f), std::max(std::fabs(eye.y - c.y) - e.y, 0.0f),
                            std::max(std::fabs(eye.z - c.z) - e.z, 0.0f));
            // A drawDistance of 0 or less means no limit. Lengths are compared squared to spare
            // the root. An orthographic camera ignores the limit, since its distance does not
            // change the size at which things appear.
            if (m_passPerspective && drawDistance > 0.0f && d.SqrMagnitude() > drawDistance * drawDistance) {
                ++m_stats.culled;
                continue;
            }
            if (m_passOcclusion && !m_occlusion.IsVisible(c, e)) {
                ++m_stats.occluded;
                continue;
            }
            // The distance kept is squared, and 0 when the eye is inside the box. With the eye at
            // x = 0, a box at 10 with half size 3 is 7 away along x and enters as 49.
            m_instanceOrder.push_back({d.SqrMagnitude(), batch.first + i});
            // Once one instance needs the shadow map or a point light, the whole draw does,
            // because all its instances share one shader.
            reachesShadowMap = reachesShadowMap || (m_passShadows && InShadowMap(c, e));
            nearPointLight = nearPointLight || ReachedByPointLight(c, e);
        }
        if (m_instanceOrder.empty()) continue;
        if (!blended) {
            std::sort(m_instanceOrder.begin(), m_instanceOrder.end(),
                      [](const InstanceKey& a, const InstanceKey& k) { return a.distance < k.distance; });
        }
        // Copied in drawing order, so the nearest instance of a batch is also the first the GPU
        // handles. FacingEye walks the same stretch of m_visible.
        for (const InstanceKey& key : m_instanceOrder) m_visible.push_back(m_frameMatrices[key.index]);
        m_drawItems.push_back(
            {b, first, m_instanceOrder.size(), m_instanceOrder.front().distance, reachesShadowMap, nearPointLight});
    }
    if (!blended) {
        // By render queue first: a material queued after the geometry (the open ground
        // under the city) goes after everything standing on it, however near it is.
        std::stable_sort(m_drawItems.begin(), m_drawItems.end(), [this](const DrawItem& a, const DrawItem& k) {
            // A ground of queue 2100 at distance 4 is drawn after a wall of queue 2000 at distance
            // 900. Items that tie in both keep their batch order, thanks to the stable sort.
            const int qa = m_batches[a.batch].material->renderQueue();
            const int qk = m_batches[k.batch].material->renderQueue();
            return qa != qk ? qa < qk : a.distance < k.distance;
        });
    }
    // One upload for the whole pass; each draw reads its own stretch of the buffer.
    if (!m_visible.empty()) UploadInstances(m_visible.data(), m_visible.size());
    m_timer.Mark(PassTimer::kCull);
    int unflushed = 0;
    // With draws of 300 triangles the count passes 400 at the second one (600) and is flushed; the
    // limit becomes 800, reached three draws later at 900; after that it is 1600.
    int flushAt = kFirstFlushTriangles;
    for (const DrawItem& item : m_drawItems) {
        const FrameBatch& batch = m_batches[item.batch];
        // The instance buffer is handed over because each mesh's vertex array refers to it for the
        // matrix columns.
        const auto& gpu = m_cache.MeshFor(*batch.mesh, m_instanceBuffer);
        if (batch.subMesh >= static_cast<int>(gpu.subMeshes.size())) continue;
        // Plain names rather than a structured binding: the draw lambda below captures `first`.
        const auto& range = gpu.subMeshes[static_cast<std::size_t>(batch.subMesh)];
        const auto first = range.first;
        const auto count = range.second;
        if (count == 0) continue;
        GlShader* shader = UseLit(VariantKey(*batch.material, *batch.mesh, item.inShadowMap, item.nearPointLight));
        if (!shader) continue;
        BindMaterial(*batch.material, *shader);
        glBindVertexArray(gpu.vao);
        // After the vertex array is bound, since that is where the offsets are stored.
        PointInstances(item.first);
        const unsigned facing = FacingEye(gpu.facing[static_cast<std::size_t>(batch.subMesh)], count, item, eye);
        // Each run starts at an index counted from the sub-mesh's own start, so both are added
        // before turning them into bytes: a sub-mesh at 300 with a run at 96 starts at byte 396 *
        // 4 = 1584. One item can thus make several draw calls.
        gpu.facing[static_cast<std::size_t>(batch.subMesh)].ForEachRun(facing, [&](std::uint32_t at, std::uint32_t n) {
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                reinterpret_cast<void*>((static_cast<std::size_t>(first) + at) * sizeof(std::uint32_t)),
                static_cast<GLsizei>(item.count));
            ++m_stats.drawCalls;
            m_stats.triangles += static_cast<int>(item.count) * static_cast<int>(n / 3);
            unflushed += static_cast<int>(item.count) * static_cast<int>(n / 3);
        });
        // Software GL rasterises only what has been flushed, a batch at a time, all its
        // threads sharing out the batch's screen tiles and waiting for each other at its end.
        // An early first flush sets them filling pixels while this thread issues the rest;
        // each later batch is twice the size of the one before, so there are few of them, and
        // the last and largest holds the far end of the view (many small triangles on a few
        // tiles) together with enough work elsewhere on the screen to keep every thread busy.
        if (unflushed >= flushAt) {
            glFlush();
            unflushed = 0;
            flushAt *= 2;
        }
        m_stats.instances += static_cast<int>(item.count);
    }
}

// Finds which groups of a sub-mesh's triangles can face the eye, so the others are not sent at
// all. One set of index runs serves every instance of the draw, so the answer is the union over
// all of them, and the loop ends early once that is everything. An orthographic view has no single
// eye point, so there everything is drawn.
unsigned SceneRenderer::FacingEye(const FacingGroups& groups, GLsizei count, const DrawItem& item,
                                  const Vector3& eye) const {
    // A few faces are not worth a draw call more.
    if (!m_passPerspective || count < kMinGroupedIndices) return FacingGroups::kAll;
    unsigned mask = 0;
    for (std::size_t i = item.first; i < item.first + item.count && mask != FacingGroups::kAll; ++i) {
        const Matrix4x4& m = m_visible[i];
        // A mirroring transform turns the winding round: draw it all.
        if (m.Determinant() <= 0.0f) return FacingGroups::kAll;
        // The groups are known in the mesh's own space, so the eye is taken there instead of
        // moving the groups into the world. The determinant test above also keeps out flattened
        // transforms, which have no inverse.
        mask |= groups.FacingEye(m.Inverse().MultiplyPoint3x4(eye));
    }
    return mask;
}

// Collects every visible bar into one draw call. The quads take the camera's right and up, so they
// lie flat to the screen instead of turning towards the eye.
void SceneRenderer::DrawWorldBars(const Camera& camera) {
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    m_stripVertices.clear();
    auto quad = [&](const std::array<Vector3, 4>& corners, Color c) {
        const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Two triangles, 0 1 2 and 0 2 3, share the diagonal of the quad.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const Vector3& p = corners[static_cast<std::size_t>(k)];
            m_stripVertices.push_back({p.x, p.y, p.z, uvs[k][0], uvs[k][1], c.r, c.g, c.b, c.a});
        }
    };
    for (const WorldBar* bar : WorldBar::Active()) {
        if (!bar->IsDrawn() || !camera.SeesLayer(bar->gameObject()->layer())) continue;
        const WorldBar::Quads quads = bar->QuadsFacing(right, up);
        // The back goes in first: triangles of one draw are blended in order and bars write no
        // depth, so the fill lies on top just because it follows.
        quad(quads.back, bar->backColor());
        if (bar->fill() > 0.0f) quad(quads.fill, bar->fillColor());
    }
    if (m_stripVertices.empty()) return;
    // Bars keep their colours at any distance: no fog, no texture, drawn where the world
    // in front does not hide them.
    UsePlainStrip();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawStripVertices();
}

// The strip program with no fog and no texture, depth-tested against the world: world
// bars and light beams keep their colours at any distance.
void SceneRenderer::UsePlainStrip() {
    // Callers have to set the blend function themselves and put vertices into m_stripVertices
    // before drawing. The tint is set to white because DrawStrips leaves the last material's tint
    // in this program.
    m_strip.Use();
    Uniform(m_strip, "uViewProj", m_passViewProj);
    glUniform1i(m_strip.Location("uFogMode"), 0);
    glUniform4f(m_strip.Location("uTint"), 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1i(m_strip.Location("uMainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_cache.whiteTexture());
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Makes two lists of bands, one for the glow and one for the cores, and draws them with different
// blending. It runs after DrawStrips in the pass, and all glows go in before any core.
void SceneRenderer::DrawLightBeams(const Camera& camera) {
    const Vector3 eye = camera.transform()->position();
    // Each beam is a glow added onto what is behind it, and a narrower core laid over it,
    // which still shows against a bright sky, where added light is lost.
    std::vector<StripVertex> cores;
    m_stripVertices.clear();
    // A band has six points: 0, 1, 2 across the foot and 3, 4, 5 back across the top, with 1 and 4
    // in the middle. Alpha is 0 at the four outer points, so the light fades out sideways. The
    // twelve indices make two quads that meet along the line from 1 to 4.
    auto band = [](std::vector<StripVertex>& out, const LightBeam::Band& b, const Color& c, float foot, float top) {
        const float alphas[6] = {0.0f, foot, 0.0f, 0.0f, top, 0.0f};
        const float us[6] = {0.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.0f};
        for (int k : {0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4}) {
            const Vector3& p = b[static_cast<std::size_t>(k)];
            out.push_back({p.x, p.y, p.z, us[k], k < 3 ? 0.0f : 1.0f, c.r, c.g, c.b, alphas[k]});
        }
    };
    for (const LightBeam* beam : LightBeam::Active()) {
        if (!beam->IsDrawn() || !camera.SeesLayer(beam->gameObject()->layer())) continue;
        const LightBeam::Band glow = beam->BandFacing(eye);
        const Color c = beam->color();
        band(m_stripVertices, glow, c, c.a, 0.25f * c.a);
        LightBeam::Band core = glow;
        // Pulls the outer points to 40 per cent of their distance from the middle point of the
        // same end: an edge 2 m from the middle ends up 0.8 m from it. Points 1 and 4 stay, so the
        // core runs along the glow's centre line.
        for (std::size_t k : {0u, 2u, 3u, 5u}) {
            const std::size_t middle = k < 3 ? 1 : 4;
            core[k] = glow[middle] + (glow[k] - glow[middle]) * 0.4f;
        }
        band(cores, core, c, c.a, 0.35f * c.a);
    }
    if (m_stripVertices.empty()) return;
    // Light keeps its colour at any distance: no fog.
    UsePlainStrip();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawStripVertices();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The first draw has emptied m_stripVertices, so the cores can take its place. Each drawn beam
    // filled both lists, so the test above covers the cores as well.
    m_stripVertices = std::move(cores);
    DrawStripVertices();
}

// Uploads and draws the gathered vertices as plain triangles, then empties the list for the next
// user. DrawStrips counts on that: it does not clear the list itself. The program, texture and
// blend function must be set before.
void SceneRenderer::DrawStripVertices() {
    glBindVertexArray(m_stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_stripVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_stripVertices.size() * sizeof(StripVertex)),
                 m_stripVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_stripVertices.size()));
    ++m_stats.drawCalls;
    m_stripVertices.clear();
}

// Turns a row of points into a ribbon that faces the eye, two triangles a segment, and appends it
// to m_stripVertices. Widths, colours and alphas need an entry for each point. Fewer than two
// points add nothing.
void SceneRenderer::AddStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                             const std::vector<Vector3>& colors, const std::vector<float>& alphas, const Vector3& eye) {
    const std::size_t n = points.size();
    if (n < 2) return;
    // Half the width at point i, at right angles both to the line and to the direction of the eye.
    // The line's direction is taken from the neighbours on either side, and at the ends from the
    // one there is. Both segments at a point get the same offset, so the ribbon bends without a
    // gap.
    auto side = [&](std::size_t i) {
        const Vector3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        Vector3 across = Vector3::Cross(along, eye - points[i]);
        const float length = across.Magnitude();
        // Where the line points straight at the eye, or its neighbours coincide, there is no
        // sideways direction. The ribbon shrinks to nothing there instead of dividing by zero. A
        // width of 0.2 otherwise gives an offset of 0.1 to each side.
        return length > 1e-6f ? across * (0.5f * widths[i] / length) : Vector3::Zero();
    };
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector3 s0 = side(i), s1 = side(i + 1);
        // The texture is spread by point number, not by length: with five points the second sits
        // at 0.25 however far it is from the first.
        const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        auto vertex = [&](const Vector3& p, float u, float v, std::size_t k) {
            m_stripVertices.push_back({p.x, p.y, p.z, u, v, colors[k].x, colors[k].y, colors[k].z, alphas[k]});
        };
        vertex(points[i] - s0, u0, 0.0f, i);
        vertex(points[i] + s0, u0, 1.0f, i);
        vertex(points[i + 1] + s1, u1, 1.0f, i + 1);
        vertex(points[i] - s0, u0, 0.0f, i);
        vertex(points[i + 1] + s1, u1, 1.0f, i + 1);
        vertex(points[i + 1] - s1, u1, 0.0f, i + 1);
    }
}

// Draws lines, trails and particle systems through the strip program, with the pass's fog. Tint,
// texture and blending belong to a material, so each renderer is flushed before the next one adds
// its vertices.
void SceneRenderer::DrawStrips(const Matrix4x4& viewProj, const Vector3& eye) {
    m_strip.Use();
    Uniform(m_strip, "uViewProj", viewProj);
    SetFogUniforms(m_strip, eye);
    glUniform1i(m_strip.Location("uMainTex"), 0);
    glDisable(GL_CULL_FACE);
    auto flush = [&](const Material* material) {
        // A trail with one point or a system without particles leaves the list empty and costs no
        // draw call.
        if (m_stripVertices.empty()) return;
        const Color tint = material && material->HasProperty("_Color") ? material->GetColor("_Color") : Color::White();
        glUniform4f(m_strip.Location("uTint"), tint.r, tint.g, tint.b, tint.a);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_cache.TextureFor(material ? material->mainTexture().get() : nullptr));
        glBlendFunc(GL_SRC_ALPHA,
                    material && material->shader() == ShaderKind::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        DrawStripVertices();
    };
    std::vector<float> widths;
    std::vector<Vector3> colors;
    std::vector<float> alphas;
    // Calls the given function for every point and splits its width and colour into the three
    // lists AddStrip reads. The lists are shared by all lines and trails, so they are cleared each
    // time but keep their memory.
    auto sample = [&](std::size_t n, auto&& at) {
        widths.clear();
        colors.clear();
        alphas.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const auto [width, color] = at(i);
            widths.push_back(width);
            colors.push_back(Rgb(color));
            alphas.push_back(color.a);
        }
    };
    RenderWorld::Get().ForEachLine([&](const LineRenderer& line) {
        std::vector<Vector3> points = line.WorldPositions();
        // Closes a loop by repeating its first point. This comes before n is taken, so a loop of
        // four points is sampled as five, with t at 0, 0.25, 0.5, 0.75 and 1. Two points have
        // nothing to close.
        if (line.loop() && points.size() > 2) points.push_back(points.front());
        const std::size_t n = points.size();
        sample(n, [&](std::size_t i) {
            const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
            return std::pair{line.WidthAt(t), line.ColorAt(t)};
        });
        AddStrip(points, widths, colors, alphas, eye);
        flush(line.sharedMaterial().get());
    });
    const double now = Time::time();
    RenderWorld::Get().ForEachTrail([&](const TrailRenderer& trail) {
        const std::vector<TrailPoint> recorded = trail.Points();
        std::vector<Vector3> points;
        for (const TrailPoint& p : recorded) points.push_back(p.position);
        sample(points.size(), [&](std::size_t i) {
            // A trail's width and colour follow from how long ago a point was recorded, not from
            // its place along the trail, so both change even while the trail stands still.
            const double age = now - recorded[i].time;
            return std::pair{trail.WidthAtAge(age), trail.ColorAtAge(age)};
        });
        AddStrip(points, widths, colors, alphas, eye);
        flush(trail.sharedMaterial().get());
    });
    const Matrix4x4 view = viewProj;
    (void)view;
    RenderWorld::Get().ForEachParticleSystem([&](const ParticleSystem& system, const ParticleSystemRenderer& renderer) {
        // Camera-facing quads: right and up come from the direction to the eye.
        for (const Particle& p : system.Particles()) {
            Vector3 toEye = (eye - p.position);
            const float d = toEye.Magnitude();
            // A particle on the eye itself has no direction to face, and the division below would
            // blow up.
            if (d < 1e-4f) continue;
            toEye = toEye * (1.0f / d);
            Vector3 right = Vector3::Cross(Vector3::Up(), toEye);
            // Seen from straight above or below, the direction to the eye runs along the world's
            // up and their cross product vanishes. A fixed right keeps the quad from collapsing.
            if (right.SqrMagnitude() < 1e-6f) right = Vector3::Right();
            right = right.Normalized() * (0.5f * p.size);
            // At right angles to the two before, so the quad faces the eye squarely. Both half
            // sides are half the particle's size, which makes a size of 0.4 a square of 0.4 by
            // 0.4.
            const Vector3 up = Vector3::Cross(toEye, right).Normalized() * (0.5f * p.size);
            const Color c = p.color;
            const Vector3 corners[4] = {p.position - right - up, p.position + right - up, p.position + right + up,
                                        p.position - right + up};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                m_stripVertices.push_back(
                    {corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], c.r, c.g, c.b, c.a});
            }
        }
        // One draw for the whole system. Its particles are blended in the order the system holds
        // them, not by distance.
        flush(renderer.sharedMaterial().get());
    });
}

}  // namespace qv
