/*
 * Manages a renderer's material slots and its membership in RenderWorld. m_materials and m_ownCopy
 * run in parallel and must keep the same length, since materials() uses one index for both. A set
 * flag means the slot already holds a private copy, so asking again returns that copy instead of
 * making another.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderWorld.h"

namespace qv {

// Covers a renderer that is destroyed while still listed, which would otherwise leave a dangling
// pointer in the world's list.
Renderer::~Renderer() {
    // kind() cannot be called from here; the world remembers which list we are in.
    if (m_worldSlot >= 0) RenderWorld::Get().Remove(this);
}

void Renderer::OnEnable() { RenderWorld::Get().Add(this); }

void Renderer::OnDisable() { RenderWorld::Get().Remove(this); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(material));
        m_ownCopy.push_back(false);
        return;
    }
    m_materials.front() = std::move(material);
    // With the flag cleared, the next material() call copies the new asset instead of handing out
    // the shared one for editing.
    m_ownCopy.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownCopy.assign(m_materials.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
    if (m_materials.empty()) {
        m_materials.push_back(Material::Create(ShaderKind::Standard, "Default (Instance)"));
        m_ownCopy.push_back(true);
        return m_materials.front();
    }
    if (!m_ownCopy.front()) {
        // Only this slot's pointer is replaced; other renderers keep the shared original.
        m_materials.front() = m_materials.front() ? std::make_shared<Material>(*m_materials.front())
                                                  : Material::Create(ShaderKind::Standard, "Default (Instance)");
        m_ownCopy.front() = true;
    }
    return m_materials.front();
}

// An empty list stays empty here, whereas material() would create slot 0.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        if (m_ownCopy[i]) continue;
        m_materials[i] = m_materials[i] ? std::make_shared<Material>(*m_materials[i])
                                        : Material::Create(ShaderKind::Standard, "Default (Instance)");
        m_ownCopy[i] = true;
    }
    return m_materials;
}

bool Renderer::HasOwnMaterial(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_ownCopy.size() &&
           m_ownCopy[static_cast<std::size_t>(index)];
}

}  // namespace qv
