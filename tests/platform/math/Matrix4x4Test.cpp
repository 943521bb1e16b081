/*
 * Checks the 4x4 matrix type: its memory layout, transforms built from position, rotation and
 * scale, their inverses, and the projection and view matrices. Results are compared with the same
 * transform worked out another way, by quaternion, by separate matrices or by hand. The camera
 * looks along +z, and projected depth runs from -1 at the near plane to 1 at the far plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"

using qv::Matrix4x4;
using qv::Quaternion;
using qv::Vector3;
using qv::Vector4;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    // Reports both vectors on failure, which a plain true or false check could not do.
    if (Vector3::Approximately(actual, expected, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Largest element magnitude: float error in a product or inverse grows with it.
float MaxAbs(const Matrix4x4& m) {
    // Starts at 1 so that a matrix of small elements does not shrink the tolerance below its base
    // value.
    float r = 1.0f;
    for (const float v : m.m) {
        r = std::fmax(r, std::fabs(v));
    }
    return r;
}

struct Transform {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Runs from the identity to uneven scales and a rotation about an axis that is not of unit length.
// Scales must stay positive: the test divides by them, and it also reads them back from the
// matrix, where the sign of a single axis cannot be told from the rotation.
const Transform kTransforms[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, 1}},
    {{-5, 0.5f, 12}, Quaternion::Euler(-60, 135, 5), {2, 3, 0.5f}},
    {{100, -40, 7}, Quaternion::AngleAxis(77, {1, -1, 2}), {0.1f, 4, 1}},
};

}  // namespace

TEST(MathMatrix4x4, LayoutIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({4, 5, 6});
    // Element (row, column) is stored at column * 4 + row, so the translation in column 3 fills
    // indices 12 to 14. In the same way (2, 1) is index 6.
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t.m[13], 5.0f);
    EXPECT_EQ(t.m[14], 6.0f);
    EXPECT_EQ(t(0, 3), 4.0f);
    EXPECT_EQ(t.GetColumn(3), (Vector4{4, 5, 6, 1}));
    EXPECT_EQ(t.GetRow(0), (Vector4{1, 0, 0, 4}));
    t(2, 1) = 9.0f;
    EXPECT_EQ(t.m[1 * 4 + 2], 9.0f);
    EXPECT_EQ(t.Transpose()(1, 2), 9.0f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity());
}

TEST(MathMatrix4x4, TrsMatchesQuaternionRotationAndInverts) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}, {-7, 4, 1}};
    for (const Transform& tr : kTransforms) {
        // The factors apply from right to left: scale first, then rotation, then translation. With
        // uneven scales another order would give a different matrix.
        const Matrix4x4 m = Matrix4x4::TRS(tr.position, tr.rotation, tr.scale);
        EXPECT_TRUE(Matrix4x4::Approximately(
            m, Matrix4x4::Translate(tr.position) * Matrix4x4::Rotate(tr.rotation) * Matrix4x4::Scale(tr.scale)));
        EXPECT_TRUE(Near(m.GetPosition(), tr.position));
        EXPECT_TRUE(Near(m.GetLossyScale(), tr.scale));
        EXPECT_TRUE(Quaternion::Approximately(m.GetRotation(), tr.rotation, 1e-5f));

        const Matrix4x4 inv = m.Inverse();
        // A fixed limit would be too strict for large elements. For the last transform the largest
        // element of m is 100, so the limit is at least 2e-4, against a base of 2e-6.
        const float tolerance = 2e-6f * MaxAbs(m) * MaxAbs(inv);
        EXPECT_TRUE(Matrix4x4::Approximately(inv * m, Matrix4x4::Identity(), tolerance));
        EXPECT_TRUE(Matrix4x4::Approximately(m * inv, Matrix4x4::Identity(), tolerance));
        // Undoes the steps in the opposite order: translation back first, then rotation, then
        // scale.
        const Matrix4x4 explicitInverse = Matrix4x4::Scale({1 / tr.scale.x, 1 / tr.scale.y, 1 / tr.scale.z}) *
                                          Matrix4x4::Rotate(Quaternion::Inverse(tr.rotation)) *
                                          Matrix4x4::Translate(-tr.position);
        EXPECT_TRUE(Matrix4x4::Approximately(inv, explicitInverse, tolerance));

        for (const Vector3& p : points) {
            const Vector3 expected = tr.position + tr.rotation * Vector3::Scale(tr.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
            // Directions are scaled and rotated but not moved, so the position is left out of the
            // expected value.
            EXPECT_TRUE(Near(m.MultiplyVector(p), tr.rotation * Vector3::Scale(tr.scale, p)));
            EXPECT_TRUE(Near(inv.MultiplyPoint3x4(expected), p, tolerance));
        }
    }
    // A scale of 0 on y flattens space and cannot be undone. The zero matrix marks this case, so
    // callers can test for it instead of getting infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(MathMatrix4x4, PerspectiveMapsNearAndFarToGlClip) {
    struct Case {
        float fovY;
        float aspect;
        float nearZ;
        float farZ;
    };
    const Case cases[] = {{60, 16.0f / 9.0f, 0.1f, 100}, {90, 1, 1, 10}, {45, 0.5f, 0.3f, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fov " << c.fovY << " near " << c.nearZ << " far " << c.farZ);
        const Matrix4x4 p = Matrix4x4::Perspective(c.fovY, c.aspect, c.nearZ, c.farZ);
        // The field of view is the full vertical angle in degrees, so half of it gives the half
        // height at distance 1. At 90 degrees that is 1.
        const float halfH = std::tan(c.fovY * 0.5f * qv::Mathf::kDeg2Rad);
        const float halfW = halfH * c.aspect;

        // MultiplyPoint divides by w, so these are the final depths after the perspective divide.
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.nearZ}).z, -1.0f, 1e-5f);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.farZ}).z, 1.0f, 1e-4f);
        // A corner of the near plane must land on a corner of the clip cube. With 90 degrees,
        // aspect 1 and near 1, the point (1, 1, 1) maps to (1, 1, -1).
        EXPECT_TRUE(Near(p.MultiplyPoint({halfW * c.nearZ, halfH * c.nearZ, c.nearZ}), {1, 1, -1}));
        EXPECT_TRUE(Near(p.MultiplyPoint({-halfW * c.farZ, -halfH * c.farZ, c.farZ}), {-1, -1, 1}, 1e-3f));
        // Clip w is the distance in front of the camera.
        EXPECT_NEAR((p * Vector4{0, 0, 5, 1}).w, 5.0f, 1e-6f);
        // Depth is not linear. With near 1 and far 10, the halfway point 5.5 maps to about 0.82
        // and not to 0, so only the limits are checked.
        const float midZ = p.MultiplyPoint({0, 0, (c.nearZ + c.farZ) * 0.5f}).z;
        EXPECT_GT(midZ, -1.0f);
        EXPECT_LT(midZ, 1.0f);
    }

    // The box is off centre on purpose: x from -4 to 6 must still map to -1..1, which fails if the
    // offset is left out.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 50);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({6, 3, 50}), {1, 1, 1}));
}

TEST(MathMatrix4x4, LookAtBuildsViewForForwardZCamera) {
    struct Case {
        Vector3 eye;
        Vector3 target;
        Vector3 worldPoint;
        Vector3 expectedView;
    };
    // View space has x to the right, y up and z forward, so a point in front of the camera has
    // positive z. The last case uses the eye itself, which must land on the origin.
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, {1, 2, 0}, {1, 2, 10}},
        // Looking down -x: world +z is on the camera's right.
        {{10, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 10}},
        {{0, 5, 0}, {0, 5, 8}, {0, 5, 8}, {0, 0, 8}},
        {{3, 3, 3}, {4, 3, 3}, {3, 3, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Matrix4x4 view = Matrix4x4::LookAt(c.eye, c.target, Vector3::Up());
        EXPECT_TRUE(Near(view.MultiplyPoint3x4(c.worldPoint), c.expectedView));
        // A view matrix is the inverse of the camera's own world transform, with no scale. This
        // ties LookAt to LookRotation, so a change of convention in one of them fails here.
        const Matrix4x4 cameraWorld = Matrix4x4::TRS(c.eye, Quaternion::LookRotation(c.target - c.eye), Vector3::One());
        EXPECT_TRUE(Matrix4x4::Approximately(view, cameraWorld.Inverse(), 1e-5f));
    }
    // A target straight above still gives a finite view.
    const Matrix4x4 up = Matrix4x4::LookAt({0, 0, 0}, {0, 10, 0}, Vector3::Up());
    // The view direction is parallel to the up vector, so their cross product is zero and gives no
    // right axis. The point lies on the view axis, so its x and y are 0 whatever roll is chosen,
    // and only the depth of 10 is fixed.
    EXPECT_TRUE(Near(up.MultiplyPoint3x4({0, 10, 0}), {0, 0, 10}));
}
