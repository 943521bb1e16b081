#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace qv {

/// What a renderer draws; RenderWorld keeps one list per kind.
enum class RendererKind { Mesh, SkinnedMesh, Line, Trail, Particles };

/// Base of everything drawn with materials. A renderer holds a list of materials
/// (slot i draws sub-mesh i). The materials are shared assets until `material()` or
/// `materials()` is asked for: that makes this renderer its own copy of the slot,
/// so a change reaches this renderer only. Once made, the copy is what the slot
/// holds, so `sharedMaterial()` returns it too. Enabled renderers on active objects
/// are listed in RenderWorld; the list is kept up to date on enable and disable.
class Renderer : public Component {
public:
    ~Renderer() override;

    virtual RendererKind kind() const = 0;

    /// Slot 0, or null when there are no materials.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Sets slot 0 (adding it when the list is empty); any own copy there is dropped.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    /// Uses the given materials as they are (no copies); own copies are dropped.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Same as SetSharedMaterials: the list is used as given.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    /// This renderer's own copy of slot 0, made from the shared one on first call.
    /// With no material at all, a fresh standard material becomes slot 0.
    std::shared_ptr<Material> material();
    /// Own copies of every slot (made on first call, like material()).
    std::vector<std::shared_ptr<Material>> materials();
    /// True when slot `index` holds a copy made for this renderer.
    bool HasOwnMaterial(int index = 0) const;

    bool castShadows() const { return m_castShadows; }
    void SetCastShadows(bool on) { m_castShadows = on; }
    bool receiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool on) { m_receiveShadows = on; }

    /// Enabled, on an active object, and with something to draw. Cameras are not
    /// consulted: culling is the desktop program's work.
    bool isVisible() const { return isActiveAndEnabled() && HasContent(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Whether there is anything to draw (a mesh, two points, live particles).
    virtual bool HasContent() const { return true; }

private:
    friend class RenderWorld;

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<bool> m_ownCopy;
    bool m_castShadows = true;
    bool m_receiveShadows = true;
    int m_worldSlot = -1;
    /// The RenderWorld list this renderer is in (its kind when it was added).
    int m_worldList = -1;
};

}  // namespace qv
