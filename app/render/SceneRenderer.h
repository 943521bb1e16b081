#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/render/GlShader.h"
#include "app/render/GpuCache.h"
#include "app/render/PassTimer.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/RestingCasters.h"
#include "platform/render/ShadowRegions.h"

namespace qv {

class Camera;
class Light;
class Material;
class Mesh;
class RenderTexture;
class Texture;

/// Figures of the last drawn frame, for the debug overlay and the benchmark.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    /// Instances in view but hidden behind the city's walls.
    int occluded = 0;
    int triangles = 0;
    /// Of the above, what went into the sun's shadow map.
    int shadowDrawCalls = 0;
    int shadowTriangles = 0;
};

/// Draws the world of RenderWorld with OpenGL: the sun's shadow maps (a resting one of
/// what stands still, drawn seldom, and the frame's, with what moves on top; ShadowMaps.cpp),
/// lit and unlit meshes in instanced batches culled to the view and to the walls in front
/// (an occlusion picture drawn on the CPU), opaque ones by render queue and nearest
/// first, the sky where nothing covers it, blended meshes, the camera-facing strips of
/// lines, trails and particles, and the world bars. The camera that reaches the screen
/// is the enabled camera with the highest depth and no target texture; it can draw at a
/// render scale below the window's size, stretched to it. Cameras with a target texture
/// (the map cameras) draw into it first, in depth order, without sun shadows or fog.
///
/// With QORVAN_RENDER_PROFILE set, every pass waits for the GPU and is timed
/// (PassTimer, whose frames the window driver starts); the means are logged when the
/// renderer closes.
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Builds shaders and buffers; false with `error` when the driver refuses them.
    bool Init(std::string& error);
    /// Draws the frame into the current framebuffer of `width` x `height` pixels.
    void Draw(int width, int height);
    const RenderStats& stats() const { return m_stats; }
    /// The pass timer; the window driver marks the parts of the frame around the world's drawing.
    PassTimer& timer() { return m_timer; }
    /// Pixels along each side of the sun's shadow map.
    void SetShadowMapSize(int size) { m_shadowSize = size; }
    /// Draws the screen's camera at this share (0.25..1) of the window's width and height,
    /// then stretches it to the window. 1 draws straight into the window if it has a depth
    /// buffer (SetWindowHasDepth), else into a target of the window's size copied over it.
    void SetRenderScale(float scale);
    /// Whether the window's framebuffer has a depth buffer the world can be drawn in (it is
    /// assumed to until told otherwise).
    void SetWindowHasDepth(bool hasDepth) { m_windowHasDepth = hasDepth; }
    float renderScale() const { return m_renderScale; }
    /// Presents the window's previous frame. Draw calls it once, as late as it can: before
    /// the first thing it draws into the window, or, while the world draws into a target
    /// of its own, right before the world's draws. The work before
    /// that point (gathering and culling the world, the sun's shadow map) then overlaps
    /// the GPU finishing the previous frame. Without a hook nothing is presented here.
    void SetPresentHook(std::function<void()> hook) { m_presentHook = std::move(hook); }
    /// The GL texture a map camera drew into last, or 0 when no camera draws into `texture`.
    GLuint RenderTargetTexture(const Texture* texture) const;

private:
    struct Frustum {
        float planes[6][4];
        bool SeesBox(const Vector3& center, const Vector3& extents) const;
    };
    struct SunState {
        bool present = false;
        Vector3 direction{0.0f, -1.0f, 0.0f};
        Vector3 color{};
        int shadowMode = 0;
        Matrix4x4 viewProj;
    };
    struct StripVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    /// A render texture on the GPU: a framebuffer with a colour texture and a depth buffer.
    struct RenderTarget {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    /// One variant of the lit shader, with the pass it last got its frame uniforms in.
    struct LitVariant {
        GlShader shader;
        bool ok = false;
        std::uint64_t pass = 0;
    };

    void DrawCamera(Camera& camera, int width, int height, GLuint framebuffer, bool shadows);
    /// Calls the present hook unless it ran already in this Draw.
    void PresentPrevious();
    RenderTarget* TargetFor(const RenderTexture& texture);
    /// The target the world is drawn into when not straight into the window: below the
    /// window's size, or at its size when the window has no depth buffer. Null for the window.
    const RenderTarget* ScaledTarget(int width, int height);
    void FreeUnusedTargets();
    /// Draws the scaled world over the whole window.
    void StretchToWindow(const RenderTarget& scaled, int width, int height);
    /// `inShadowMap`: some of what the draw covers lies where the sun's shadow map reaches.
    /// `nearPointLight`: one of the frame's point lights reaches what it covers.
    unsigned VariantKey(const Material& material, const Mesh& mesh, bool inShadowMap, bool nearPointLight) const;
    /// True when one of the frame's point lights reaches into the world box.
    bool ReachedByPointLight(const Vector3& center, const Vector3& extents) const;
    /// True when the world box reaches into the area the sun's shadow map covers.
    bool InShadowMap(const Vector3& center, const Vector3& extents) const;
    /// Makes the variant current (built on first use); null when the driver refused it.
    GlShader* UseLit(unsigned key);
    void SetFrameUniforms(GlShader& shader);
    void CollectPointLights(const Vector3& eye);
    void DrawSky(const Matrix4x4& viewProj, const Vector3& eye);
    /// The first directional light with some intensity, its direction and colour in
    /// m_sun (no shadows yet); null when there is none.
    const Light* FindSun();
    /// The sun's shadow maps for the screen's camera (ShadowMaps.cpp).
    void RenderShadowMap(const Camera& camera, const Light* sun);
    /// A group of this frame's mesh renderers drawn in one call; matrices in m_frameMatrices.
    struct FrameBatch {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        std::size_t first;
        std::size_t count;
    };

    /// One surface that casts into the sun's shadow map.
    struct Caster {
        const Mesh* mesh;
        int subMesh;
        const Matrix4x4* matrix;
        /// Its index in m_restingCasters' list of the frame.
        std::size_t index;
    };
    /// A depth texture and the framebuffer drawing into it.
    struct ShadowTarget {
        GLuint texture = 0;
        GLuint fbo = 0;
    };

    /// `casters`: also gather the shadow casters (the screen's camera only).
    void CollectBatches(std::uint32_t layerMask, bool casters);
    /// Draws the casters `pick` accepts into `target`, seen from `viewProj`; `moversDrawn`,
    /// when given, takes in the texels those of them outside the resting map may cover.
    template <typename Pick>
    void DrawCasters(const ShadowTarget& target, const Matrix4x4& viewProj, bool clear, Pick&& pick,
                     TexelRect* moversDrawn = nullptr);
    void AllocateShadowMaps();
    void FreeShadowMaps();
    void DrawBatches(const Frustum& frustum, const Vector3& eye, bool blended);
    void DrawStrips(const Matrix4x4& viewProj, const Vector3& eye);
    /// Uploads m_stripVertices, draws them as triangles with the bound strip state and empties them.
    void DrawStripVertices();
    void UsePlainStrip();
    /// The world bars (health bars) as quads facing `camera`.
    void DrawWorldBars(const Camera& camera);
    void DrawLightBeams(const Camera& camera);
    void BindMaterial(const Material& material, GlShader& shader);
    void SetFogUniforms(GlShader& shader, const Vector3& eye);
    int FogModeIndex() const;
    void UploadInstances(const Matrix4x4* matrices, std::size_t count);
    /// Points the bound mesh's instance matrices at `firstInstance` of the uploaded ones.
    void PointInstances(std::size_t firstInstance);
    /// Draws the walls in view into the occlusion picture of this pass.
    void BuildOccluders(const Frustum& frustum, int width, int height);
    struct OccluderMesh;
    const OccluderMesh& OccluderFor(const Mesh& mesh);
    static Frustum FrustumOf(const Matrix4x4& viewProj);
    static void WorldBox(const Matrix4x4& m, const Vector3& center, const Vector3& extents, Vector3& outCenter,
                         Vector3& outExtents);
    void AddStrip(const std::vector<Vector3>& points, const std::vector<float>& widths,
                  const std::vector<Vector3>& colors, const std::vector<float>& alphas, const Vector3& eye);

    std::unordered_map<unsigned, std::unique_ptr<LitVariant>> m_litVariants;
    GlShader* m_currentLit = nullptr;
    std::uint64_t m_pass = 0;
    Matrix4x4 m_passViewProj;
    Vector3 m_passEye;
    /// The pass camera's view direction (fog goes by depth along it).
    Vector3 m_passForward{0.0f, 0.0f, 1.0f};
    int m_passFogMode = 0;
    bool m_passShadows = false;
    int m_pointCount = 0;
    float m_pointPosRange[8 * 4] = {};
    float m_pointColors[8 * 3] = {};
    std::unordered_map<const RenderTexture*, RenderTarget> m_targets;
    RenderTarget m_scaled;
    int m_scaledWidth = 0;
    int m_scaledHeight = 0;
    bool m_scaledFailed = false;
    /// The filter the scaled world is stretched with (0 before the first stretch).
    GLint m_scaledFilter = 0;
    float m_renderScale = 1.0f;
    bool m_windowHasDepth = true;
    std::uint64_t m_frame = 0;
    std::function<void()> m_presentHook;
    bool m_presented = false;
    GlShader m_shadow;
    GlShader m_sky;
    GlShader m_skyCube;
    GlShader m_strip;
    GlShader m_stretch;
    GpuCache m_cache;
    PassTimer m_timer;
    GLuint m_instanceBuffer = 0;
    GLsizeiptr m_instanceCapacity = 0;
    GLuint m_emptyVao = 0;
    GLuint m_stripVao = 0;
    GLuint m_stripVbo = 0;
    /// The sun's shadows in two layers: the resting map holds what has stood still (the
    /// city, parked cars, props at rest) and is drawn again only when the camera has gone
    /// far enough, the sun turns or one of its casters moves; the frame's map is the resting
    /// one copied, with what moves drawn on top. There are two frame maps, used in turn, so
    /// the copy never waits for the frame still being drawn from the other.
    ShadowTarget m_restingShadow;
    ShadowTarget m_frameShadows[2];
    int m_frameShadow = 0;
    /// Where each frame map differs from the resting map it was copied from: only those
    /// texels are copied again at its next use.
    FrameShadowRegions m_frameShadowRegions;
    /// The map the lit shader samples this frame.
    GLuint m_sampledShadow = 0;
    GLuint m_cubeTex = 0;
    std::uint64_t m_cubeVersion = 0;
    const void* m_cubeMaterial = nullptr;
    int m_shadowSize = 1024;
    int m_shadowAllocated = 0;
    SunState m_sun;
    /// Where the resting map was drawn from.
    struct RestingShadow {
        int size = 0;
        Vector3 center;
        Vector3 sunDirection;
        Matrix4x4 viewProj;
    };
    RestingShadow m_resting;
    /// The frame map in use: the resting map's generation it was built on and the frame it was.
    std::uint64_t m_frameShadowGeneration = 0;
    std::uint64_t m_frameShadowFrame = 0;
    bool m_frameShadowHasMovers = false;
    RestingCasters m_restingCasters;
    RenderStats m_stats;
    std::vector<Matrix4x4> m_visible;
    std::vector<FrameBatch> m_batches;
    std::vector<Matrix4x4> m_frameMatrices;
    std::vector<Caster> m_casters;
    std::vector<Caster> m_occluders;
    /// One draw of a batch: its visible instances in m_visible, nearest distance (squared).
    struct DrawItem {
        std::size_t batch;
        std::size_t first;
        std::size_t count;
        float distance;
        bool inShadowMap;
        bool nearPointLight;
    };
    /// The facing groups of a draw's sub-mesh (`count` indices) that may be turned to the
    /// eye in any of its instances.
    unsigned FacingEye(const FacingGroups& groups, GLsizei count, const DrawItem& item, const Vector3& eye) const;
    struct InstanceKey {
        float distance;
        std::size_t index;
    };
    std::vector<DrawItem> m_drawItems;
    std::vector<InstanceKey> m_instanceOrder;
    OcclusionBuffer m_occlusion;
    /// A mesh as an occluder: the vertices of its large triangles, and those triangles by
    /// sub-mesh with their shared edges.
    struct OccluderMesh {
        struct Surface {
            std::vector<std::uint32_t> indices;
            std::vector<std::uint8_t> sharedEdges;
        };
        std::uint64_t version = ~0ull;
        int vertexCount = -1;
        std::uint64_t lastUsed = 0;
        std::vector<Vector3> positions;
        std::vector<Surface> subMeshes;
    };
    std::unordered_map<const Mesh*, OccluderMesh> m_occluderMeshes;
    bool m_passOcclusion = false;
    // Whether the pass looks from a point (not orthographic): then draws leave out the
    // groups of faces all turned away from it.
    bool m_passPerspective = false;
    std::vector<StripVertex> m_stripVertices;
};

}  // namespace qv
