#pragma once
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace qv {

/// Draws a mesh at its object's transform, sub-mesh i with material i. Many
/// renderers share one mesh and one material; RenderWorld groups them so the
/// desktop program can draw each group in one instanced call.
class MeshRenderer : public Renderer {
public:
    RendererKind kind() const override { return RendererKind::Mesh; }

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }

protected:
    bool HasContent() const override { return m_mesh && m_mesh->vertexCount() > 0; }

private:
    std::shared_ptr<const Mesh> m_mesh;
};

}  // namespace qv
