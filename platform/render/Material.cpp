/*
 * Keeps a material's properties in four name-keyed maps, one each for colours, floats, vectors and
 * texture slots, beside its shader kind, render queue and draw distance. Setters write the map or
 * field and then call Touch(), so a reader that remembers version() can tell that something
 * changed. Getters never insert: a missing name yields a default. The sky factories build on the
 * same setters, so their materials are ordinary ones with particular names filled in.
 */
#include "platform/render/Material.h"

#include <cmath>

#include "platform/services/Log.h"

namespace qv {
namespace {

// The maps compare with std::less<>, so the lookup takes the string_view as it is. A std::string
// key is built just the first time a name is set; later writes replace the value in place.
template <typename Map, typename Value>
void Put(Map& map, std::string_view name, Value value) {
    if (auto it = map.find(name); it != map.end()) {
        it->second = std::move(value);
    } else {
        map.emplace(std::string(name), std::move(value));
    }
}

}  // namespace

// White leaves a tint neutral. Without this entry GetColor("_Color") would fall back to clear
// black.
Material::Material(ShaderKind shader, std::string name) : m_name(std::move(name)), m_shader(shader) {
    m_colors.emplace("_Color", Color::White());
}

// The creation order and version are left out on purpose: the copy takes its own place in the
// order and starts at version 1. Property maps are copied, so later edits stay separate, but both
// materials point at the same textures. Copying a copy adds the suffix again: "Rock (Instance)
// (Instance)".
Material::Material(const Material& other)
    : m_name(other.m_name + " (Instance)"),
      m_shader(other.m_shader),
      m_colors(other.m_colors),
      m_floats(other.m_floats),
      m_vectors(other.m_vectors),
      m_textures(other.m_textures),
      m_renderQueue(other.m_renderQueue),
      m_drawDistance(other.m_drawDistance) {}

std::shared_ptr<Material> Material::SkyGradient(Color top, Color horizon, Color bottom, std::string name) {
    auto m = Create(ShaderKind::Sky, std::move(name));
    m->SetColor("_SkyTopColor", top);
    m->SetColor("_SkyHorizonColor", horizon);
    m->SetColor("_SkyBottomColor", bottom);
    m->SetFloat("_Exposure", 1.0f);
    return m;
}

std::shared_ptr<Material> Material::SkyCubemap(const std::array<std::shared_ptr<Texture>, 6>& faces, std::string name) {
    auto m = Create(ShaderKind::Sky, std::move(name));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!faces[i])
            Log::Warning("sky '" + m->name() + "' has no " + std::string(kSkyFaces[i]) + "; that face draws black");
        // A missing face still gets a slot, with a null texture, so HasProperty is true for all
        // six names.
        m->SetTexture(kSkyFaces[i], faces[i]);
    }
    m->SetFloat("_Exposure", 1.0f);
    return m;
}

void Material::SetName(std::string name) {
    m_name = std::move(name);
    Touch();
}

void Material::SetShader(ShaderKind shader) {
    m_shader = shader;
    Touch();
}

void Material::SetColor(std::string_view name, Color c) {
    Put(m_colors, name, c);
    Touch();
}

Color Material::GetColor(std::string_view name) const {
    auto it = m_colors.find(name);
    return it != m_colors.end() ? it->second : Color::Clear();
}

void Material::SetFloat(std::string_view name, float value) {
    // Returning before Touch() leaves both the old value and the version alone; infinities are
    // refused as well as NaN.
    if (!std::isfinite(value)) {
        Log::Warning("material '" + m_name + "': " + std::string(name) + " is not a number; kept as it was");
        return;
    }
    Put(m_floats, name, value);
    Touch();
}

float Material::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : 0.0f;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    Put(m_vectors, name, value);
    Touch();
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = m_vectors.find(name);
    return it != m_vectors.end() ? it->second : Vector4::Zero();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        // Assigning just the texture member preserves the scale and offset already in the slot.
        it->second.texture = std::move(texture);
    } else {
        m_textures.emplace(std::string(name), TextureSlot{std::move(texture)});
    }
    Touch();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second.texture : nullptr;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    auto it = m_textures.find(name);
    // Placement can be set before the texture: the slot is created empty, and a later SetTexture
    // fills it without losing the scale.
    if (it == m_textures.end()) it = m_textures.emplace(std::string(name), TextureSlot{}).first;
    it->second.scale = scale;
    Touch();
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    auto it = m_textures.find(name);
    if (it == m_textures.end()) it = m_textures.emplace(std::string(name), TextureSlot{}).first;
    it->second.offset = offset;
    Touch();
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second.scale : Vector2::One();
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = m_textures.find(name);
    return it != m_textures.end() ? it->second.offset : Vector2::Zero();
}

bool Material::HasProperty(std::string_view name) const {
    return m_colors.contains(name) || m_floats.contains(name) || m_vectors.contains(name) || m_textures.contains(name);
}

int Material::renderQueue() const {
    // A negative value means no override, so the queue follows the shader: a Standard material
    // switched to Transparent moves from 2000 to 3000, while one set to 2500 stays there.
    if (m_renderQueue >= 0) return m_renderQueue;
    switch (m_shader) {
        case ShaderKind::Sky: return kQueueBackground;
        case ShaderKind::Standard:
        case ShaderKind::Unlit: return kQueueGeometry;
        case ShaderKind::Transparent:
        case ShaderKind::Additive:
        case ShaderKind::Line: return kQueueTransparent;
    }
    return kQueueGeometry;
}

void Material::SetRenderQueue(int queue) {
    m_renderQueue = queue < 0 ? -1 : queue;
    Touch();
}

void Material::SetDrawDistance(float metres) {
    // NaN, infinity, zero and negatives are all stored as 0, which means no limit.
    m_drawDistance = std::isfinite(metres) && metres > 0.0f ? metres : 0.0f;
    Touch();
}

}  // namespace qv
