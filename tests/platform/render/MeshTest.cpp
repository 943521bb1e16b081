/*
 * Checks the geometry of the built-in shapes and the way Mesh guards its data. One parameterised
 * test walks the triangles of each shape and compares bounds, winding and normals with the values
 * in its case. The plain tests cover the sharing and sizing of primitives, then feed one mesh
 * index lists and streams that do not fit and check that it stays unchanged. No engine fixture is
 * used, so tests that read the log clear the kept messages themselves.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    // Full size of the bounds, not half: the capsule's {1, 2, 1} is two units tall and one wide.
    Vector3 size;
    /// Faces of a flat shape face this way; zero for closed shapes (they face away from the centre).
    Vector3 flatNormal;
};

class RenderPrimitive : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(RenderPrimitive, IsWellFormedSizedAndWoundClockwiseFromOutside) {
    const PrimitiveCase& c = GetParam();
    const auto mesh = Primitives::Create(c.type);
    ASSERT_GT(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    EXPECT_TRUE(Vector3::Approximately(mesh->bounds().size(), c.size, 1e-4f)) << c.name;
    EXPECT_TRUE(Vector3::Approximately(mesh->bounds().center, Vector3::Zero(), 1e-4f)) << c.name;

    const auto& tris = mesh->GetTriangles();
    // Guards the loop below, which reads three indices at a time and would run past the end of a
    // list with a leftover index.
    ASSERT_EQ(tris.size() % 3, 0u);
    int faced = 0;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        ASSERT_LT(tris[t], mesh->vertices().size());
        ASSERT_LT(tris[t + 1], mesh->vertices().size());
        ASSERT_LT(tris[t + 2], mesh->vertices().size());
        const Vector3 a = mesh->vertices()[tris[t]];
        const Vector3 b = mesh->vertices()[tris[t + 1]];
        const Vector3 cc = mesh->vertices()[tris[t + 2]];
        // Points towards the side from which a, b, c run clockwise in these left-handed axes. For
        // (0,0,0), (0,1,0), (1,0,0) it is (0,1,0) x (1,0,0) = (0,0,-1), the side facing -z.
        const Vector3 cross = Vector3::Cross(b - a, cc - a);
        // The cross product of a triangle without area has no usable direction and would fail the
        // strict comparisons below.
        if (cross.SqrMagnitude() < 1e-12f) continue;  // the poles of round shapes
        // Closed shapes are convex and centred on the origin, so the middle of a triangle, taken
        // as a vector from the origin, points outwards. For a flat shape that vector lies in the
        // surface and its dot product with the normal is zero, hence the fixed normal.
        const Vector3 outward = c.flatNormal != Vector3::Zero() ? c.flatNormal : (a + b + cc) / 3.0f;
        ASSERT_GT(Vector3::Dot(cross, outward), 0.0f) << c.name << " triangle " << t / 3 << " faces inwards";
        ASSERT_GT(Vector3::Dot(cross, mesh->normals()[tris[t]]), 0.0f) << c.name << " normal disagrees with winding";
        ++faced;
    }
    // Without this, a mesh whose triangles were all skipped as degenerate would pass.
    EXPECT_GT(faced, 0);
    for (const Vector3& n : mesh->normals()) ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(RenderShapes, RenderPrimitive,
                         testing::Values(PrimitiveCase{PrimitiveType::Box, "box", {1, 1, 1}, {}},
                                         PrimitiveCase{PrimitiveType::Sphere, "sphere", {1, 1, 1}, {}},
                                         PrimitiveCase{PrimitiveType::Capsule, "capsule", {1, 2, 1}, {}},
                                         PrimitiveCase{PrimitiveType::Cylinder, "cylinder", {1, 2, 1}, {}},
                                         PrimitiveCase{PrimitiveType::Plane, "plane", {10, 0, 10}, Vector3::Up()},
                                         PrimitiveCase{PrimitiveType::Quad, "quad", {1, 1, 0}, Vector3::Back()}),
                         [](const testing::TestParamInfo<PrimitiveCase>& shape) {
                             // Becomes part of the test name, where GoogleTest accepts only
                             // letters, digits and underscores, so the case names must be unique
                             // single words.
                             return std::string(shape.param.name);
                         });

TEST(RenderMesh, SharedPrimitivesAreOneMeshAndSizedVariantsScale) {
    // Shared pointers compare by address, so this asks for the same object and not merely an equal
    // mesh.
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Box), Primitives::Shared(PrimitiveType::Box));
    EXPECT_NE(Primitives::Shared(PrimitiveType::Box), Primitives::Shared(PrimitiveType::Quad));
    EXPECT_TRUE(Vector3::Approximately(Primitives::Box({2, 3, 4})->bounds().size(), {2, 3, 4}));
    EXPECT_TRUE(Vector3::Approximately(Primitives::Capsule(1.0f, 1.0f)->bounds().size(), {2, 2, 2}, 1e-4f))
        << "a capsule shorter than its width becomes a ball";

    Log::ClearKept();
    // A negative radius is logged and replaced: the result is one unit across, a radius of 0.5.
    EXPECT_TRUE(Vector3::Approximately(Primitives::Sphere(-1.0f)->bounds().size(), {1, 1, 1}, 1e-4f));
    EXPECT_TRUE(Log::Contains("sphere radius"));
}

TEST(RenderMesh, RefusesIndicesAndStreamsThatDoNotFit) {
    Log::ClearKept();
    Mesh m("Ramp");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
    // Read after the two accepted calls, so the later comparison shows that none of the refused
    // ones raised it.
    const auto version = m.version();

    EXPECT_FALSE(m.SetTriangles({0, 1, 3})) << "index past the vertices";
    EXPECT_FALSE(m.SetTriangles({0, 1})) << "not whole triangles";
    // A new mesh has only sub-mesh 0; index 1 becomes valid after SetSubMeshCount(2) further down.
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1)) << "no such sub-mesh";
    EXPECT_EQ(m.GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    m.SetNormals({Vector3::Up()});
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.version(), version);
    // One message for each refusal, naming the mesh: three index lists and the single normal
    // offered for three vertices.
    EXPECT_EQ(Log::CountContaining("Ramp"), 4u);

    m.RecalculateNormals();
    ASSERT_EQ(m.normals().size(), 3u);
    EXPECT_TRUE(Vector3::Approximately(m.normals()[0], Vector3::Back())) << "clockwise from -z faces -z";
    m.SetColors({Color::Red(), Color::Red(), Color::Red()});
    // Four vertices no longer match the three normals and three colours, so both streams go. The
    // triangle list stays, since its indices still fit, and the bounds grow to take in (1, 1, 0).
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_TRUE(m.normals().empty() && m.colors().empty()) << "streams of the old length are dropped";
    EXPECT_TRUE(Vector3::Approximately(m.bounds().max(), {1, 1, 0}));

    m.SetSubMeshCount(2);
    EXPECT_TRUE(m.SetTriangles({1, 3, 2}, 1));
    // Counts all sub-meshes together: three indices kept in the first and three in the second,
    // where index 3 is now allowed.
    EXPECT_EQ(m.indexCount(), 6u);
}

}  // namespace
}  // namespace qv
