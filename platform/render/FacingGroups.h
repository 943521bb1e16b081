#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

/// A mesh's triangles regrouped by the axis their faces look along (+X, +Z, -X, -Z, +Y,
/// -Y, the rest), so that a draw can leave out a whole group when the eye stands behind
/// every face in it. The city is made of boxes: seen from a street, the faces turned away
/// from the eye and all the roofs are such groups, and a GPU (a software one above all)
/// would otherwise transform and set up each of their corners only to cull them.
///
/// A face "looks along" an axis when its outward normal is that axis exactly; outward is
/// the side from which it is drawn (the renderer culls the other), given by the winding:
/// seen from outside, the corners go clockwise.
class FacingGroups {
public:
    enum Group { kPosX, kPosZ, kNegX, kNegZ, kPosY, kNegY, kOther, kGroupCount };
    static constexpr unsigned kAll = (1u << kGroupCount) - 1u;

    /// Groups the triangles `indices` (three a triangle, into `positions`) and appends them
    /// to `out` group by group, each group in its original order. Faces of no area go with
    /// the rest.
    static FacingGroups Build(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices,
                              std::vector<std::uint32_t>& out);

    /// The groups (bit per Group) that may hold a face turned towards `eye`, given in the
    /// mesh's own space. A group is left out only when the eye is clearly behind the plane
    /// of every face in it.
    unsigned FacingEye(const Vector3& eye) const;

    /// Calls fn(first, count) for each run of consecutive groups in `mask`, in indices
    /// relative to the start of what Build appended.
    template <typename Fn>
    void ForEachRun(unsigned mask, Fn&& fn) const {
        int g = 0;
        while (g < kGroupCount) {
            if (!(mask & (1u << g)) || m_starts[g] == m_starts[g + 1]) {
                ++g;
                continue;
            }
            const std::uint32_t first = m_starts[g];
            while (g < kGroupCount && ((mask & (1u << g)) || m_starts[g] == m_starts[g + 1])) ++g;
            fn(first, m_starts[g] - first);
        }
    }

    std::uint32_t GroupSize(Group g) const { return m_starts[g + 1] - m_starts[g]; }

private:
    // Group g holds indices [m_starts[g], m_starts[g + 1]).
    std::array<std::uint32_t, kGroupCount + 1> m_starts{};
    // Per axis group, the plane of its faces nearest the side they look to: the least
    // offset for a + group, the greatest for a - group.
    std::array<float, 6> m_planes{};
    // How far the eye must be behind those planes: a little more than the rounding of the
    // mesh's coordinates.
    float m_margin = 0.0f;
};

}  // namespace qv
