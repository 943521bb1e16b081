#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/render/FacingGroups.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace qv::test {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> Triangles(const std::vector<std::uint32_t>& indices, std::size_t first, std::size_t count) {
    std::vector<Triangle> out;
    for (std::size_t i = first; i + 3 <= first + count; i += 3) {
        out.push_back({indices[i], indices[i + 1], indices[i + 2]});
    }
    return out;
}

// A block of boxes (as the city builds them: corners in world units, well away from the
// origin) and a sphere on a plinth, in one triangle list.
struct Block {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
    std::size_t sphereFirst = 0;

    void Add(const Mesh& mesh, const Vector3& offset, const Vector3& scale) {
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (std::size_t i = 0; i < mesh.vertices().size(); ++i) {
            positions.push_back(Vector3::Scale(mesh.vertices()[i], scale) + offset);
            normals.push_back(mesh.normals()[i]);
        }
        for (std::uint32_t i : mesh.GetTriangles(0)) indices.push_back(base + i);
    }
    static Block City() {
        Block b;
        const auto box = Primitives::Box();
        b.Add(*box, {812.0f, 15.0f, -430.0f}, {20.0f, 30.0f, 14.0f});
        b.Add(*box, {840.5f, 40.0f, -441.25f}, {12.0f, 80.0f, 12.0f});
        b.Add(*box, {826.0f, 30.45f, -430.0f}, {20.0f, 0.9f, 0.35f});  // a parapet
        b.sphereFirst = b.indices.size();
        b.Add(*Primitives::Sphere(1.0f, 12, 8), {830.0f, 2.0f, -420.0f}, {2.0f, 2.0f, 2.0f});
        return b;
    }
};

TEST(FacingGroups, FacesGoByTheirOutwardSide) {
    // The primitives' normals say which side is outward: every face put in an axis group
    // must have its corners' normals on that side of it (smooth ones lean off the axis).
    const std::array<Vector3, 6> axes = {Vector3::Right(), Vector3::Forward(), Vector3::Left(),
                                         Vector3::Back(),  Vector3::Up(),      Vector3::Down()};
    for (const auto& mesh : {Primitives::Box(), Primitives::Cylinder(0.5f, 2.0f, 10), Primitives::Sphere()}) {
        std::vector<std::uint32_t> out;
        const FacingGroups groups = FacingGroups::Build(mesh->vertices(), mesh->GetTriangles(0), out);
        std::uint32_t first = 0;
        for (int g = 0; g < FacingGroups::kGroupCount; ++g) {
            const std::uint32_t count = groups.GroupSize(static_cast<FacingGroups::Group>(g));
            if (g < 6) {
                for (const Triangle& t : Triangles(out, first, count)) {
                    for (std::uint32_t corner : t) {
                        EXPECT_GT(Vector3::Dot(mesh->normals()[corner], axes[static_cast<std::size_t>(g)]), 0.5f)
                            << mesh->name() << " group " << g;
                    }
                }
            }
            first += count;
        }
    }
    std::vector<std::uint32_t> out;
    const FacingGroups box =
        FacingGroups::Build(Primitives::Box()->vertices(), Primitives::Box()->GetTriangles(0), out);
    for (int g = 0; g < 6; ++g) EXPECT_EQ(box.GroupSize(static_cast<FacingGroups::Group>(g)), 6u) << g;
    EXPECT_EQ(box.GroupSize(FacingGroups::kOther), 0u);
}

TEST(FacingGroups, KeepsEveryTriangleInItsOrderWithinAGroup) {
    const Block b = Block::City();
    std::vector<std::uint32_t> out = {7, 7, 7};  // appended after what is there
    FacingGroups::Build(b.positions, b.indices, out);
    ASSERT_EQ(out.size(), b.indices.size() + 3);
    std::vector<Triangle> before = Triangles(b.indices, 0, b.indices.size());
    std::vector<Triangle> after = Triangles(out, 3, b.indices.size());
    // The sphere's faces are in "the rest" group last, in their order.
    const std::vector<Triangle> sphere = Triangles(b.indices, b.sphereFirst, b.indices.size() - b.sphereFirst);
    const std::vector<Triangle> tail(after.end() - static_cast<std::ptrdiff_t>(sphere.size()), after.end());
    EXPECT_EQ(tail, sphere);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
}

TEST(FacingGroups, NeverLeavesOutAFaceTurnedToTheEye) {
    const Block b = Block::City();
    std::vector<std::uint32_t> out;
    const FacingGroups groups = FacingGroups::Build(b.positions, b.indices, out);
    std::array<std::uint32_t, FacingGroups::kGroupCount + 1> starts{};
    for (int g = 0; g < FacingGroups::kGroupCount; ++g) {
        starts[static_cast<std::size_t>(g + 1)] =
            starts[static_cast<std::size_t>(g)] + groups.GroupSize(static_cast<FacingGroups::Group>(g));
    }
    int left = 0;
    // Eyes all round the block, inside it, above the roofs and exactly on face planes.
    for (float x : {700.0f, 802.0f, 811.9999f, 822.0f, 834.5f, 846.5f, 900.0f}) {
        for (float y : {-5.0f, 0.0f, 1.7f, 30.0f, 30.9f, 85.0f, 200.0f}) {
            for (float z : {-600.0f, -447.25f, -437.0f, -430.0f, -423.0f, -300.0f}) {
                const Vector3 eye{x, y, z};
                const unsigned mask = groups.FacingEye(eye);
                for (int g = 0; g < FacingGroups::kGroupCount; ++g) {
                    if (mask & (1u << g)) continue;
                    ++left;
                    const auto first = starts[static_cast<std::size_t>(g)];
                    for (const Triangle& t : Triangles(out, first, starts[static_cast<std::size_t>(g + 1)] - first)) {
                        const Vector3 a = b.positions[t[0]];
                        const Vector3 n = Vector3::Cross(b.positions[t[1]] - a, b.positions[t[2]] - a);
                        EXPECT_LE(Vector3::Dot(n, eye - a), 0.0f)
                            << "group " << g << " left out though a face looks at " << eye.x << "," << eye.y << ","
                            << eye.z;
                    }
                }
            }
        }
    }
    EXPECT_GT(left, 0);
    // From the street beside and in front of the block, the far sides and the roofs go.
    const unsigned street = groups.FacingEye({700.0f, 1.7f, -300.0f});
    EXPECT_EQ(street, (1u << FacingGroups::kNegX) | (1u << FacingGroups::kPosZ) | (1u << FacingGroups::kNegY) |
                          (1u << FacingGroups::kOther));
}

TEST(FacingGroups, RunsJoinNeighbouringGroupsAndSkipEmptyOnes) {
    // Box faces in every axis group, nothing in the rest: the empty last group never ends a run.
    std::vector<std::uint32_t> out;
    const auto box = Primitives::Box();
    const FacingGroups groups = FacingGroups::Build(box->vertices(), box->GetTriangles(0), out);
    struct Case {
        unsigned mask;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    };
    const std::vector<Case> cases = {
        {FacingGroups::kAll, {{0, 36}}},
        {0u, {}},
        {(1u << FacingGroups::kPosX) | (1u << FacingGroups::kPosZ), {{0, 12}}},
        {(1u << FacingGroups::kPosX) | (1u << FacingGroups::kNegX), {{0, 6}, {12, 6}}},
        {(1u << FacingGroups::kNegY) | (1u << FacingGroups::kOther), {{30, 6}}},
        {(1u << FacingGroups::kNegZ) | (1u << FacingGroups::kNegY), {{18, 6}, {30, 6}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
        groups.ForEachRun(c.mask, [&](std::uint32_t first, std::uint32_t count) { runs.emplace_back(first, count); });
        EXPECT_EQ(runs, c.runs) << "mask " << c.mask;
    }
}

TEST(FacingGroups, BrokenTrianglesGoWithTheRest) {
    const std::vector<Vector3> positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 2}};
    // A face of no area, one with an index past the end, and a good -Z face.
    const std::vector<std::uint32_t> indices = {0, 0, 1, 0, 1, 9, 0, 1, 2};
    std::vector<std::uint32_t> out;
    const FacingGroups groups = FacingGroups::Build(positions, indices, out);
    EXPECT_EQ(groups.GroupSize(FacingGroups::kOther), 6u);
    EXPECT_EQ(groups.GroupSize(FacingGroups::kNegZ), 3u);
    // The rest is always drawn.
    EXPECT_TRUE(groups.FacingEye({0.5f, 0.5f, 5.0f}) & (1u << FacingGroups::kOther));
    EXPECT_FALSE(groups.FacingEye({0.5f, 0.5f, 5.0f}) & (1u << FacingGroups::kNegZ));
}

}  // namespace
}  // namespace qv::test
