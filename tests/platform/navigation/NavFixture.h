#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMesh.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// A 30 x 30 m yard with its floor at y = 0 and a 1 x 2 x 8 m wall across the
/// middle (x -0.5..0.5, z -4..4) that agents and paths must go round.
class NavFixture : public EngineTest {
protected:
    static constexpr Vector3 kWallCenter{0.0f, 1.0f, 0.0f};
    static constexpr Vector3 kWallHalf{0.5f, 1.0f, 4.0f};

    static void AddYard(float halfSize = 15.0f) {
        ASSERT_TRUE(NavMesh::AddBox({0.0f, -0.5f, 0.0f}, {halfSize, 0.5f, halfSize}, Quaternion::Identity()));
    }
    static void AddWall() {
        ASSERT_TRUE(NavMesh::AddBox(kWallCenter, kWallHalf, Quaternion::Identity(), NavMesh::kNotWalkableArea));
    }
    /// The yard with its wall, built with the default settings.
    static void BuildYard(const NavMeshBuildSettings& settings = {}) {
        AddYard();
        AddWall();
        ASSERT_TRUE(NavMesh::Build(settings));
    }
    /// True when `p` is inside the wall's footprint grown by `margin`.
    static bool InWall(const Vector3& p, float margin) {
        return std::abs(p.x - kWallCenter.x) < kWallHalf.x + margin &&
               std::abs(p.z - kWallCenter.z) < kWallHalf.z + margin;
    }
    /// True when any point along a to b (every 5 cm) is inside the wall grown by `margin`.
    static bool CrossesWall(const Vector3& a, const Vector3& b, float margin) {
        const int steps = static_cast<int>(Vector3::Distance(a, b) / 0.05f) + 1;
        for (int i = 0; i <= steps; ++i) {
            if (InWall(Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(steps)), margin)) return true;
        }
        return false;
    }
};

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps) {
    if (Vector3::Distance(actual, expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << eps << " of (" << expected.x << ", " << expected.y
                                         << ", " << expected.z << ")";
}

}  // namespace qv::test
