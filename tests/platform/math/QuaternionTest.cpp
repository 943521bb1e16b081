/*
 * Checks quaternion rotations against results worked out by hand: composing and reading back Euler
 * angles, building rotations from directions, interpolating, inverting and measuring angles. Four
 * of the tests run a table of cases through one loop, where SCOPED_TRACE names the failing row.
 * Orientations are compared through SameRotation, directions through Near once the quaternion has
 * turned a vector. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using qv::Quaternion;
using qv::Vector3;

namespace {

::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float eps = 1e-5f) {
    if (Quaternion::Approximately(actual, expected, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") vs (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                                         << expected.w << ")";
}

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    if (Vector3::Approximately(actual, expected, eps)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace

// Rows with one angle fix the sense of each turn, and rows with two fix the order. With yaw first,
// {90, 90, 0} would take Forward to Right, where pitch leaves it, so a swapped order fails.
TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        // Pitch before yaw: the nose goes down first and yaw then has nothing to turn.
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        // Roll before yaw: Right rolls to Up, which yaw leaves alone.
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        // Roll before pitch: Right rolls to Up, then pitch tips Up forward.
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(MathQuaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // At pitch 90 yaw and roll turn about the same line in opposite senses, so only their
    // difference survives: 30 - 20 = 10. At -90 they add up instead: 30 + 20 = 50. Roll reads back
    // as 0 in both.
    const Case cases[] = {
        {{-3, 0, 0}, {357, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},
        {{45, 370, -10}, {45, 10, 350}},
        {{300, 200, 100}, {300, 200, 100}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        // Pitch past vertical is the same orientation flipped round.
        {{100, 0, 0}, {80, 180, 180}},
        // Straight down: roll folds into yaw.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        const Quaternion q = Quaternion::Euler(c.euler);
        const Vector3 angles = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            // The upper bound is strict: adding 360 to a tiny negative angle such as -1e-6 rounds
            // to exactly 360 in float.
            EXPECT_LT(angles[i], 360.0f);
            // DeltaAngle measures round the circle, so 359.999 against an expected 0 counts as
            // 0.001 and passes.
            EXPECT_NEAR(qv::Mathf::DeltaAngle(angles[i], c.expected[i]), 0.0f, 2e-3f) << "axis " << i;
        }
        // The angles may differ from the input, as {100, 0, 0} does, so rebuilding from them
        // proves they still name the same orientation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 1e-4f));
    }
}

TEST(MathQuaternion, LookRotationFacesKnownDirections) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // {0, 1, 1} points 45 degrees above the horizon, and positive pitch looks down, hence -45.
    // {-2, 0, 0} shows that the length of forward has no effect. With Right as up, the Up axis has
    // to land on Right, which is a roll of -90.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Up(), Quaternion::Identity()},
        {Vector3::Right(), Vector3::Up(), Quaternion::Euler(0, 90, 0)},
        {Vector3::Back(), Vector3::Up(), Quaternion::Euler(0, 180, 0)},
        {{0, 1, 1}, Vector3::Up(), Quaternion::Euler(-45, 0, 0)},
        {{-2, 0, 0}, Vector3::Up(), Quaternion::Euler(0, 270, 0)},
        {Vector3::Forward(), Vector3::Right(), Quaternion::Euler(0, 0, -90)},
        // Up parallel to forward: the shortest turn from Forward.
        {Vector3::Down(), Vector3::Up(), Quaternion::Euler(90, 0, 0)},
        {Vector3::Zero(), Vector3::Up(), Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << c.forward.x << " " << c.forward.y << " " << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(SameRotation(q, c.expected));
        // A zero forward names no direction to face, so that row checks only the Identity
        // fallback.
        if (c.forward != Vector3::Zero()) {
            EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        }
    }
}

TEST(MathQuaternion, FromToRotationTurnsFromOntoTo) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Opposite pairs are the hard rows: their cross product is zero, so it gives no axis to turn
    // about. {2, 0, 0} to {5, 0, 0} differs only in length and needs no turn.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right()}, {{1, 2, 3}, {-3, 0.5f, 2}}, {Vector3::Up(), Vector3::Down()},
        {Vector3::Forward(), Vector3::Back()},  {{2, 0, 0}, {5, 0, 0}},     {{0.3f, -1, 0.2f}, {-0.3f, 1, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to.x << " " << c.to.y << " " << c.to.z);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-5f));
    }
    // Turning a character right round keeps it upright.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()));
}

TEST(MathQuaternion, SlerpAndLerpTakeTheShortArcAndClampT) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Negating all four components names the same rotation, but the dot product with a becomes
    // -0.707. Interpolation that does not flip the sign would go the long way round and miss 45
    // degrees.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    const Quaternion mid = Quaternion::Euler(0, 45, 0);

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), mid));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), mid));
    // Lerp is compared only at the midpoint, where symmetry makes it agree with Slerp. At 0.25 a
    // normalized lerp gives about 21.6 degrees, not 22.5.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), mid));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), mid));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // 10 and 350 degrees meet at 0, not at 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f), a));

    // This blend has no simple expected angle, so only its unit length is checked.
    const Quaternion s = Quaternion::Slerp(Quaternion::Euler(10, 20, 30), Quaternion::Euler(-40, 100, 5), 0.3f);
    EXPECT_NEAR(Quaternion::Dot(s, s), 1.0f, 1e-5f);
}

TEST(MathQuaternion, InverseAngleAndRotateTowards) {
    // The last entry is not unit length: 0.04 + 0.16 + 1.21 + 4 = 5.41 squared. Inverse has to
    // cancel that length too, since a bare conjugate would leave a product of length 5.41.
    const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-80, 170, 45),
                                    Quaternion::AngleAxis(33, {1, 1, 0}), Quaternion{0.2f, -0.4f, 1.1f, 2.0f}};
    for (const Quaternion& q : rotations) {
        EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
        EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
    }

    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), yaw90), 90.0f, 1e-4f);
    // The cosine of half this angle differs from 1 by about 4e-9, which float cannot hold, so an
    // arccosine of the dot product would return 0 and fail here.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(yaw90, Quaternion::Euler(0, -90, 0)), 180.0f, 1e-3f);

    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), yaw90, 30), Quaternion::Euler(0, 30, 0)));
    // The allowed step of 200 exceeds the 90 degrees left, so the turn must end on the target and
    // not pass it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), yaw90, 200), yaw90));

    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 3, 4}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}));
}
