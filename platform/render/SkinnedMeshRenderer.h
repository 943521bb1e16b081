#pragma once
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace qv {

/// Draws a mesh bent by a skeleton: each vertex follows up to four bone objects
/// (the mesh's bone weights), bone i being `bones()[i]` with rest pose
/// `mesh()->bindposes()[i]`. The desktop program skins with BoneMatrices().
class SkinnedMeshRenderer : public Renderer {
public:
    RendererKind kind() const override { return RendererKind::SkinnedMesh; }

    const std::shared_ptr<const Mesh>& mesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { m_mesh = std::move(mesh); }
    const std::vector<Ref<GameObject>>& bones() const { return m_bones; }
    void SetBones(std::vector<Ref<GameObject>> bones) { m_bones = std::move(bones); }
    /// The bone the whole skeleton hangs from (bounds follow it).
    GameObject* rootBone() const { return m_rootBone.Get(); }
    void SetRootBone(GameObject* bone) { m_rootBone = bone; }

    /// One matrix per bone taking a mesh vertex to world space: the bone's world
    /// matrix times its bind pose. A destroyed bone, or one with no bind pose, uses
    /// this renderer's own world matrix, so its vertices stay with the body.
    void BoneMatrices(std::vector<Matrix4x4>& out) const;

protected:
    bool HasContent() const override { return m_mesh && m_mesh->vertexCount() > 0; }

private:
    std::shared_ptr<const Mesh> m_mesh;
    std::vector<Ref<GameObject>> m_bones;
    Ref<GameObject> m_rootBone;
};

}  // namespace qv
