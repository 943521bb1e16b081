#include "platform/render/FacingGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {
namespace {

// Which group a face of outward normal n (not normalised) goes in.
FacingGroups::Group GroupOf(const Vector3& n) {
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Exactly along an axis: the other two components are nothing next to it (boxes built
    // from float corners come out with zeros there, rounding aside).
    const float tiny = 1e-6f;
    if (ax > 0.0f && ay <= ax * tiny && az <= ax * tiny) return n.x > 0.0f ? FacingGroups::kPosX : FacingGroups::kNegX;
    if (az > 0.0f && ax <= az * tiny && ay <= az * tiny) return n.z > 0.0f ? FacingGroups::kPosZ : FacingGroups::kNegZ;
    if (ay > 0.0f && ax <= ay * tiny && az <= ay * tiny) return n.y > 0.0f ? FacingGroups::kPosY : FacingGroups::kNegY;
    return FacingGroups::kOther;
}

}  // namespace

FacingGroups FacingGroups::Build(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices,
                                 std::vector<std::uint32_t>& out) {
    FacingGroups groups;
    const std::size_t triangles = indices.size() / 3;
    std::vector<std::uint8_t> groupOf(triangles, kOther);
    std::array<std::uint32_t, kGroupCount> counts{};
    groups.m_planes = {std::numeric_limits<float>::max(),    std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                       std::numeric_limits<float>::max(),    std::numeric_limits<float>::lowest()};
    float reach = 0.0f;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t ia = indices[t * 3], ib = indices[t * 3 + 1], ic = indices[t * 3 + 2];
        Group g = kOther;
        if (ia < positions.size() && ib < positions.size() && ic < positions.size()) {
            const Vector3& a = positions[ia];
            // Clockwise seen from outside: (b - a) x (c - a) points out in this left-handed space.
            g = GroupOf(Vector3::Cross(positions[ib] - a, positions[ic] - a));
            const float offset = g == kPosX || g == kNegX ? a.x : (g == kPosZ || g == kNegZ ? a.z : a.y);
            switch (g) {
                case kPosX:
                case kPosZ:
                case kPosY: groups.m_planes[g] = std::min(groups.m_planes[g], offset); break;
                case kNegX:
                case kNegZ:
                case kNegY: groups.m_planes[g] = std::max(groups.m_planes[g], offset); break;
                default: break;
            }
            if (g != kOther) reach = std::max(reach, std::fabs(offset));
        }
        groupOf[t] = static_cast<std::uint8_t>(g);
        ++counts[g];
    }
    std::uint32_t start = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        groups.m_starts[g] = start;
        start += counts[static_cast<std::size_t>(g)] * 3;
    }
    groups.m_starts[kGroupCount] = start;
    const std::size_t base = out.size();
    out.resize(base + start);
    std::array<std::uint32_t, kGroupCount> next{};
    for (int g = 0; g < kGroupCount; ++g) next[static_cast<std::size_t>(g)] = groups.m_starts[g];
    for (std::size_t t = 0; t < triangles; ++t) {
        std::uint32_t& at = next[groupOf[t]];
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(t * 3), 3,
                    out.begin() + static_cast<std::ptrdiff_t>(base + at));
        at += 3;
    }
    groups.m_margin = 1e-4f * (1.0f + reach);
    return groups;
}

unsigned FacingGroups::FacingEye(const Vector3& eye) const {
    unsigned mask = kAll;
    // A + face is turned to the eye when the eye is beyond its plane: none of the group is
    // when the eye is short of the least of them. The mirror for the - faces.
    const float m = m_margin;
    if (eye.x < m_planes[kPosX] - m) mask &= ~(1u << kPosX);
    if (eye.z < m_planes[kPosZ] - m) mask &= ~(1u << kPosZ);
    if (eye.y < m_planes[kPosY] - m) mask &= ~(1u << kPosY);
    if (eye.x > m_planes[kNegX] + m) mask &= ~(1u << kNegX);
    if (eye.z > m_planes[kNegZ] + m) mask &= ~(1u << kNegZ);
    if (eye.y > m_planes[kNegY] + m) mask &= ~(1u << kNegY);
    return mask;
}

}  // namespace qv
