#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/CreationOrder.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture.h"

namespace qv {

/// Which shader the desktop program draws a material with.
enum class ShaderKind {
    /// Lit by the scene's lights, fog and ambient colour; opaque.
    Standard,
    /// Flat colour times texture; opaque.
    Unlit,
    /// Alpha-blended (fading effects, glass, UI in the world).
    Transparent,
    /// Added onto what is behind (glows, beams, sparks).
    Additive,
    /// The sky behind everything: a three-colour gradient or six face textures.
    Sky,
    /// Lines, ropes and trails: unlit, alpha-blended, texture along the length.
    Line,
};

/// One texture slot: the texture and how it is placed on the uvs.
struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vector2 scale = Vector2::One();
    Vector2 offset = Vector2::Zero();
};

/// The look of a surface: a shader kind and named properties (colours, floats,
/// vectors, textures) that the shader reads. Materials are shared assets: many
/// renderers point at one, and a change shows on all of them (see
/// Renderer::material() for a renderer's own copy). Every change bumps `version()`
/// so the desktop program re-uploads only what changed.
///
/// Property names used by the built-in shaders: "_Color" (tint, white by default),
/// "_MainTex", "_EmissionColor", "_EmissionMap", "_DetailAlbedoMap", "_Glossiness";
/// sky: "_SkyTopColor", "_SkyHorizonColor", "_SkyBottomColor", "_Exposure" and the
/// face textures in kSkyFaces. Any other name is kept for custom effects (the beam's
/// "_PlayerPosition").
class Material {
public:
    /// Face texture names of a six-sided sky, in the order SkyCubemap takes them.
    static constexpr std::array<std::string_view, 6> kSkyFaces = {"_FrontTex", "_BackTex", "_LeftTex",
                                                                  "_RightTex", "_UpTex",   "_DownTex"};
    /// Render queues: lower draws first.
    static constexpr int kQueueBackground = 1000;
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueTransparent = 3000;

    explicit Material(ShaderKind shader = ShaderKind::Standard, std::string name = "Material");
    /// A copy with the same shader and properties, named "<name> (Instance)".
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Standard, std::string name = "Material") {
        return std::make_shared<Material>(shader, std::move(name));
    }
    /// A sky shaded from `top` through `horizon` (at eye level) to `bottom`.
    static std::shared_ptr<Material> SkyGradient(Color top, Color horizon, Color bottom, std::string name = "Sky");
    /// A sky of six face textures in kSkyFaces order.
    static std::shared_ptr<Material> SkyCubemap(const std::array<std::shared_ptr<Texture>, 6>& faces,
                                                std::string name = "Sky");

    const std::string& name() const { return m_name; }
    /// Materials made earlier come first in this order, the same on every run.
    std::uint64_t creationOrder() const { return m_creationOrder.value(); }
    void SetName(std::string name);
    ShaderKind shader() const { return m_shader; }
    void SetShader(ShaderKind shader);

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    /// "_MainTex".
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    void SetColor(std::string_view name, Color c);
    /// Clear black when the material has no such colour.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 when the material has no such float.
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    /// Zero when the material has no such vector.
    Vector4 GetVector(std::string_view name) const;
    /// A null texture empties the slot but keeps its placement.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    /// True when any property of that name is set.
    bool HasProperty(std::string_view name) const;

    /// The queue set with SetRenderQueue, or the shader's own: background for the
    /// sky, geometry for opaque kinds, transparent for the blended ones.
    int renderQueue() const;
    /// -1 goes back to the shader's queue.
    void SetRenderQueue(int queue);

    /// Metres from a perspective camera beyond which surfaces of this material are not
    /// drawn (the nearest point of the renderer's bounds counts): for small and thin
    /// detail, under a pixel or two out there, that would cost the GPU far more than it
    /// shows. 0, the default, draws at any distance; so does anything not above 0.
    float drawDistance() const { return m_drawDistance; }
    void SetDrawDistance(float metres);

    using ColorMap = std::map<std::string, Color, std::less<>>;
    using FloatMap = std::map<std::string, float, std::less<>>;
    using VectorMap = std::map<std::string, Vector4, std::less<>>;
    using TextureMap = std::map<std::string, TextureSlot, std::less<>>;
    const ColorMap& colors() const { return m_colors; }
    const FloatMap& floats() const { return m_floats; }
    const VectorMap& vectors() const { return m_vectors; }
    const TextureMap& textures() const { return m_textures; }

    std::uint64_t version() const { return m_version; }

private:
    void Touch() { ++m_version; }

    CreationOrder m_creationOrder;
    std::string m_name;
    ShaderKind m_shader;
    ColorMap m_colors;
    FloatMap m_floats;
    VectorMap m_vectors;
    TextureMap m_textures;
    int m_renderQueue = -1;
    float m_drawDistance = 0.0f;
    std::uint64_t m_version = 1;
};

}  // namespace qv
