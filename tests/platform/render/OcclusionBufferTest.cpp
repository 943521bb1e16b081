#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/render/OcclusionBuffer.h"

namespace qv::test {
namespace {

constexpr int kCellsX = 160;
constexpr int kCellsY = 90;

// A camera at the origin looking along +z, 1280x720 at one cell per 8 pixels.
class RenderOcclusionBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        m_buffer.Begin(Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f), kCellsX, kCellsY);
    }
    // An upright wall across the view at depth z, from x0 to x1, facing the camera.
    void WallAcross(float z, float x0, float x1, float y0 = -50.0f, float y1 = 50.0f) {
        const Vector3 tl(x0, y1, z), tr(x1, y1, z), br(x1, y0, z), bl(x0, y0, z);
        // The diagonal tl-br is shared: edge ca of the first, ab of the second.
        m_buffer.AddTriangle(tl, tr, br, 4);
        m_buffer.AddTriangle(tl, br, bl, 1);
    }
    OcclusionBuffer m_buffer;
};

TEST_F(RenderOcclusionBuffer, AWallHidesOnlyWhatStandsWhollyBehindIt) {
    WallAcross(20.0f, -5.0f, 5.0f);
    m_buffer.Finish();
    EXPECT_GT(m_buffer.coveredCells(), 0);

    struct Case {
        const char* what;
        Vector3 center;
        Vector3 extents;
        bool visible;
    };
    const Case cases[] = {
        {"behind the wall", {0.0f, 0.0f, 40.0f}, {1.0f, 1.0f, 1.0f}, false},
        {"far behind the wall", {0.0f, 2.0f, 400.0f}, {20.0f, 5.0f, 20.0f}, false},
        {"in front of the wall", {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f}, true},
        {"reaching through the wall", {0.0f, 0.0f, 20.0f}, {1.0f, 1.0f, 3.0f}, true},
        {"behind but past its edge", {30.0f, 0.0f, 40.0f}, {1.0f, 1.0f, 1.0f}, true},
        {"round the camera", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, true},
        {"behind the camera", {0.0f, 0.0f, -40.0f}, {1.0f, 1.0f, 1.0f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(m_buffer.IsVisible(c.center, c.extents), c.visible) << c.what;
}

TEST_F(RenderOcclusionBuffer, NothingIsHiddenBeforeFinishOrByAWallSeenFromBehind) {
    WallAcross(20.0f, -5.0f, 5.0f);
    EXPECT_TRUE(m_buffer.IsVisible({0.0f, 0.0f, 40.0f}, {1.0f, 1.0f, 1.0f}));

    m_buffer.Begin(Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f), kCellsX, kCellsY);
    // The same wall wound the other way shows its back to the camera, as a GL draw with
    // back faces culled would not draw it either.
    const Vector3 tl(-5.0f, 50.0f, 20.0f), tr(5.0f, 50.0f, 20.0f), br(5.0f, -50.0f, 20.0f), bl(-5.0f, -50.0f, 20.0f);
    m_buffer.AddTriangle(tl, br, tr);
    m_buffer.AddTriangle(tl, bl, br);
    m_buffer.Finish();
    EXPECT_EQ(m_buffer.coveredCells(), 0);
    EXPECT_TRUE(m_buffer.IsVisible({0.0f, 0.0f, 40.0f}, {1.0f, 1.0f, 1.0f}));
}

TEST_F(RenderOcclusionBuffer, AGapNarrowerThanACellStaysOpen) {
    // At 20 m a cell is about a quarter metre wide: this gap is half a cell.
    const float halfGap = 0.064f;
    WallAcross(20.0f, -50.0f, -halfGap);
    WallAcross(20.0f, halfGap, 50.0f);
    m_buffer.Finish();
    EXPECT_TRUE(m_buffer.IsVisible({0.0f, 0.0f, 40.0f}, {0.05f, 0.05f, 0.05f}));
    EXPECT_FALSE(m_buffer.IsVisible({-10.0f, 0.0f, 40.0f}, {0.05f, 0.05f, 0.05f}));
}

TEST_F(RenderOcclusionBuffer, AWallReachingBehindTheCameraStillHides) {
    // A facade along the right of the street, from behind the camera far ahead: it must be
    // cut at the near plane, not dropped.
    const Vector3 nearTop(3.0f, 20.0f, -10.0f), farTop(3.0f, 20.0f, 200.0f);
    const Vector3 farBottom(3.0f, -5.0f, 200.0f), nearBottom(3.0f, -5.0f, -10.0f);
    m_buffer.AddTriangle(farTop, nearTop, nearBottom, 4);
    m_buffer.AddTriangle(farTop, nearBottom, farBottom, 1);
    m_buffer.Finish();
    EXPECT_FALSE(m_buffer.IsVisible({15.0f, 2.0f, 40.0f}, {2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(m_buffer.IsVisible({-15.0f, 2.0f, 40.0f}, {2.0f, 2.0f, 2.0f}));
}

TEST_F(RenderOcclusionBuffer, MeshOccludersArePlacedByTheirMatrixAndNeedTheirSharedEdges) {
    // A unit square, front towards -z, moved 20 m ahead and scaled to a 10 m wall.
    const std::vector<Vector3> positions = {
        {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}};
    const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3, 7, 8, 9};  // the last triple is out of range
    const std::vector<std::uint8_t> shared = OcclusionBuffer::SharedEdges(indices);
    EXPECT_EQ(shared, (std::vector<std::uint8_t>{4, 1, 0}));
    const Matrix4x4 model = Matrix4x4::TRS({0.0f, 0.0f, 20.0f}, Quaternion::Identity(), {10.0f, 10.0f, 1.0f});
    const Vector3 behindTheDiagonal(0.0f, 0.0f, 40.0f), small(0.2f, 0.2f, 0.2f);

    // Without the flags the diagonal is an outline: the cells along it stay open.
    m_buffer.AddOccluder(positions, {{&indices, nullptr}}, model);
    m_buffer.Finish();
    EXPECT_TRUE(m_buffer.IsVisible(behindTheDiagonal, small));

    m_buffer.Begin(Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f), kCellsX, kCellsY);
    m_buffer.AddOccluder(positions, {{&indices, &shared}}, model);
    m_buffer.Finish();
    EXPECT_FALSE(m_buffer.IsVisible(behindTheDiagonal, small));
    EXPECT_FALSE(m_buffer.IsVisible({3.0f, -2.0f, 60.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(m_buffer.IsVisible({0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace qv::test
