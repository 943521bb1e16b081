/*
 * Rebuilds the skinning matrices from the bones' current transforms at each call, into a vector
 * the caller can reuse.
 */
#include "platform/render/SkinnedMeshRenderer.h"

namespace qv {

void SkinnedMeshRenderer::BoneMatrices(std::vector<Matrix4x4>& out) const {
    out.clear();
    const Matrix4x4& own = transform()->localToWorldMatrix();
    const std::vector<Matrix4x4>* bindposes = m_mesh ? &m_mesh->bindposes() : nullptr;
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        GameObject* bone = m_bones[i].Get();
        // Each bone pushes one entry, even here, so out[i] still belongs to bone i.
        if (!bone || !bindposes || i >= bindposes->size()) {
            out.push_back(own);
            continue;
        }
        out.push_back(bone->transform()->localToWorldMatrix() * (*bindposes)[i]);
    }
}

}  // namespace qv
