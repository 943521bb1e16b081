/*
 * Samples the hero's procedural poses by state name and time and checks them through joint angles,
 * not exact values. Evaluate fills a Pose, whose joints are then read by name. The tests cover
 * joint limits, looping against one-shot states, and input that names no state or has no usable
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/assets/HumanoidPose.h"

namespace qv {
namespace {

// Size in degrees of the joint's whole rotation away from the identity, whichever axis it turns
// about.
float AngleOf(const Pose& pose, std::string_view joint) {
    return Quaternion::Angle(Quaternion::Identity(), pose.Joint(joint));
}

TEST(AppHumanoidPose, EveryStateGivesSaneJointsOverItsTime) {
    for (std::string_view state : HumanoidPose::States()) {
        // Starts before 0 and runs past 2 s, so negative times and times beyond a one-shot's end
        // are covered too.
        for (float t = -0.5f; t <= 2.5f; t += 0.05f) {
            Pose pose;
            HumanoidPose::Evaluate(state, t, pose);
            for (std::string_view joint : HumanoidPose::Joints()) {
                const Quaternion q = pose.Joint(joint);
                const float norm = std::sqrt(Quaternion::Dot(q, q));
                // A rotation must be a unit quaternion; a badly blended one would drift from
                // length 1.
                ASSERT_NEAR(norm, 1.0f, 1e-3f) << state << " " << joint << " at " << t;
            }
            // Knees only bend one way, and never past a right angle and a bit.
            for (std::string_view shin : {"LeftShin", "RightShin"}) {
                const Vector3 e = pose.Joint(shin).EulerAngles();
                // Folds an angle from 0..360 into -180..180, so a slight backward bend of 350
                // reads as -10 and fails the check below.
                const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
                EXPECT_GE(pitch, -1.0f) << state << " " << shin << " at " << t;
                EXPECT_LE(AngleOf(pose, shin), 110.0f) << state << " " << shin << " at " << t;
            }
            EXPECT_LT(std::fabs(pose.rootOffset.y), 1.5f) << state;
        }
    }
}

TEST(AppHumanoidPose, LoopsRepeatAndOneShotsHoldTheirEnd) {
    Pose a, b;
    HumanoidPose::Evaluate("Run", 0.3f, a);
    // Two seconds after the first sample, a whole number of run cycles later, so the thigh must be
    // back at the same angle.
    HumanoidPose::Evaluate("Run", 2.3f, b);
    EXPECT_NEAR(Quaternion::Angle(a.Joint("LeftThigh"), b.Joint("LeftThigh")), 0.0f, 0.5f);
    HumanoidPose::Evaluate("Run", 0.25f, a);
    HumanoidPose::Evaluate("Run", 0.75f, b);
    EXPECT_GT(Quaternion::Angle(a.Joint("LeftThigh"), b.Joint("LeftThigh")), 60.0f) << "legs should alternate";

    // Both times lie at or after the end of the fall, so the pose must have stopped changing by 1
    // s.
    HumanoidPose::Evaluate("Death", 1.0f, a);
    HumanoidPose::Evaluate("Death", 3.0f, b);
    EXPECT_NEAR(Quaternion::Angle(a.Joint("Hips"), b.Joint("Hips")), 0.0f, 0.5f);
    EXPECT_GT(AngleOf(b, "Hips"), 70.0f) << "a dead hero lies down";
    EXPECT_LT(b.rootOffset.y, -0.5f);

    HumanoidPose::Evaluate("Punch", 0.5f, a);
    HumanoidPose::Evaluate("Punch", 0.0f, b);
    EXPECT_GT(AngleOf(a, "RightUpperArm"), 70.0f) << "the punching arm reaches out mid-strike";
    EXPECT_LT(AngleOf(b, "RightUpperArm"), 15.0f);
}

TEST(AppHumanoidPose, UnknownStatesAndBadTimesStandIdle) {
    Pose idle, unknown, bad;
    HumanoidPose::Evaluate("Idle", 0.0f, idle);
    HumanoidPose::Evaluate("NoSuchState", 0.0f, unknown);
    // A NaN time must not spread into the joints, since any arithmetic with it gives NaN again.
    HumanoidPose::Evaluate("Run", std::nanf(""), bad);
    for (std::string_view joint : HumanoidPose::Joints()) {
        EXPECT_NEAR(Quaternion::Angle(idle.Joint(joint), unknown.Joint(joint)), 0.0f, 0.01f) << joint;
        const Quaternion q = bad.Joint(joint);
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.w)) << joint;
    }
}

}  // namespace
}  // namespace qv
