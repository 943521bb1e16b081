/*
 * Guards the humanoid's poses at three levels. First, every pose state is evaluated at fixed
 * times, through its handle and through its name, and compared with recorded figures. Next,
 * HumanoidPoser's rules are checked for turning an animator state, the time scale and the
 * animator's parameters into one of those poses. Last, a complete rig is ticked frame by frame and
 * its joint transforms are compared with what HumanoidPose::Evaluate gives for the same moment.
 * The time scale and the engine are global, so the tests that change them put them back before
 * they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/assets/HumanoidPose.h"
#include "game/assets/HumanoidPoser.h"
#include "game/assets/HumanoidRig.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Every state's pose at a few times, as the rig was posed when poses were looked up by
// name: which joints the state names, a weighted sum of their rotations and the body's
// offset. A change to how poses are made must leave all of these as they are.
struct GoldenPose {
    const char* state;
    // Counted in passes through the state, not in seconds: 1.0 is the end of the first pass. The
    // rig test passes the poser's normalizedTime() to the same function.
    float time;
    // Bit j stands for the joint at index j of HumanoidPose::Joints(). Idle's 0x82e has bits 1, 2,
    // 3, 5 and 11 set, so it names five joints.
    unsigned named;
    // The figure that RotationSum gives for the pose. Its weights and this column belong together:
    // changing the weights there makes every recorded value here useless.
    double rotations;
    Vector3 rootOffset;
};

// Each state has six rows, at the same six times, and the coverage check in the first test counts
// on that. The row at 1.35 tells looping states from those that play once: Idle and Run move on
// into a second pass, while Jump and Death repeat their values from 1.00. Tiny offsets such as
// Jump's -1.04907336e-07 at 1.00 are rounding left over where the curve comes back to zero.
const GoldenPose kGolden[] = {
    {"Idle", 0.00f, 0x82eu, 30.992285, {0.0f, 0.0f, 0.0f}},
    {"Idle", 0.20f, 0x82eu, 31.3304351, {0.0f, 0.00951056555f, 0.0f}},
    {"Idle", 0.45f, 0x82eu, 31.1026207, {0.0f, 0.00309017021f, 0.0f}},
    {"Idle", 0.80f, 0x82eu, 30.6499472, {0.0f, -0.00951056462f, 0.0f}},
    {"Idle", 1.00f, 0x82eu, 30.992285, {0.0f, 0.0f, 0.0f}},
    {"Idle", 1.35f, 0x82eu, 31.2802027, {0.0f, 0.00809016824f, 0.0f}},
    {"Run", 0.00f, 0xffau, 75.5802737, {0.0f, 0.0f, 0.0f}},
    {"Run", 0.20f, 0xffau, 84.0415235, {0.0f, 0.0570633896f, 0.0f}},
    {"Run", 0.45f, 0xffau, 77.2477189, {0.0f, 0.0185410213f, 0.0f}},
    {"Run", 0.80f, 0xffau, 83.5586579, {0.0f, 0.0570633858f, 0.0f}},
    {"Run", 1.00f, 0xffau, 75.5802737, {0.0f, 0.0f, 0.0f}},
    {"Run", 1.35f, 0xffau, 79.9941987, {0.0f, 0.0485410132f, 0.0f}},
    {"Jump", 0.00f, 0xfa8u, 66.1503391, {0.0f, 0.0f, 0.0f}},
    {"Jump", 0.20f, 0xfa8u, 53.9775477, {0.0f, 0.705342293f, 0.0f}},
    {"Jump", 0.45f, 0xfa8u, 44.1907505, {0.0f, 1.18522608f, 0.0f}},
    {"Jump", 0.80f, 0xfa8u, 53.9775488, {0.0f, 0.705342233f, 0.0f}},
    {"Jump", 1.00f, 0xfa8u, 66.1503402, {0.0f, -1.04907336e-07f, 0.0f}},
    {"Jump", 1.35f, 0xfa8u, 66.1503402, {0.0f, -1.04907336e-07f, 0.0f}},
    {"Swing", 0.00f, 0xfa8u, 47.7862057, {0.0f, 0.0f, 0.0f}},
    {"Swing", 0.20f, 0xfa8u, 53.8187301, {0.0f, 0.0f, 0.0f}},
    {"Swing", 0.45f, 0xfa8u, 49.855026, {0.0f, 0.0f, 0.0f}},
    {"Swing", 0.80f, 0xfa8u, 40.8315296, {0.0f, 0.0f, 0.0f}},
    {"Swing", 1.00f, 0xfa8u, 47.7862057, {0.0f, 0.0f, 0.0f}},
    {"Swing", 1.35f, 0xfa8u, 52.9823192, {0.0f, 0.0f, 0.0f}},
    {"Crawl", 0.00f, 0xfaeu, 49.3037637, {0.0f, -0.449999988f, 0.0f}},
    {"Crawl", 0.20f, 0xfaeu, 48.9985285, {0.0f, -0.449999988f, 0.0f}},
    {"Crawl", 0.45f, 0xfaeu, 49.1298225, {0.0f, -0.449999988f, 0.0f}},
    {"Crawl", 0.80f, 0xfaeu, 50.2722821, {0.0f, -0.449999988f, 0.0f}},
    {"Crawl", 1.00f, 0xfaeu, 49.3037637, {0.0f, -0.449999988f, 0.0f}},
    {"Crawl", 1.35f, 0xfaeu, 49.0004764, {0.0f, -0.449999988f, 0.0f}},
    {"Fly", 0.00f, 0xaadu, 19.7753794, {0.0f, 0.800000012f, 0.0f}},
    {"Fly", 0.20f, 0xaadu, 18.119527, {0.0f, 0.89510566f, 0.0f}},
    {"Fly", 0.45f, 0xaadu, 18.2628304, {0.0f, 0.830901742f, 0.0f}},
    {"Fly", 0.80f, 0xaadu, 21.3843689, {0.0f, 0.704894364f, 0.0f}},
    {"Fly", 1.00f, 0xaadu, 19.7753794, {0.0f, 0.800000012f, 0.0f}},
    {"Fly", 1.35f, 0xaadu, 20.4795876, {0.0f, 0.880901694f, 0.0f}},
    {"Punch", 0.00f, 0xafau, 18.2064343, {0.0f, 0.0f, 0.0f}},
    {"Punch", 0.20f, 0xafau, 18.7679683, {0.0f, 0.0f, 0.0f}},
    {"Punch", 0.45f, 0xafau, 18.7017712, {0.0f, 0.0f, 0.0f}},
    {"Punch", 0.80f, 0xafau, 18.7679674, {0.0f, 0.0f, 0.0f}},
    {"Punch", 1.00f, 0xafau, 18.2064339, {0.0f, 0.0f, 0.0f}},
    {"Punch", 1.35f, 0xafau, 18.2064339, {0.0f, 0.0f, 0.0f}},
    {"Kick", 0.00f, 0xe2au, 62.6563151, {0.0f, 0.0f, 0.0f}},
    {"Kick", 0.20f, 0xe2au, 38.7640759, {0.0f, 0.0f, 0.0f}},
    {"Kick", 0.45f, 0xe2au, 21.9727708, {0.0f, 0.0f, 0.0f}},
    {"Kick", 0.80f, 0xe2au, 38.7640802, {0.0f, 0.0f, 0.0f}},
    {"Kick", 1.00f, 0xe2au, 62.6563193, {0.0f, 0.0f, 0.0f}},
    {"Kick", 1.35f, 0xe2au, 62.6563193, {0.0f, 0.0f, 0.0f}},
    {"Dodge", 0.00f, 0xfa9u, 64.992285, {0.0f, -0.0f, 0.0f}},
    {"Dodge", 0.20f, 0xfa9u, 66.8357504, {0.0f, -0.293892622f, 0.0f}},
    {"Dodge", 0.45f, 0xfa9u, 62.7455266, {0.0f, -0.493844181f, 0.0f}},
    {"Dodge", 0.80f, 0xfa9u, 64.9415528, {0.0f, -0.293892592f, 0.0f}},
    {"Dodge", 1.00f, 0xfa9u, 62.9922839, {0.0f, 4.37113883e-08f, 0.0f}},
    {"Dodge", 1.35f, 0xfa9u, 62.9922839, {0.0f, 4.37113883e-08f, 0.0f}},
    {"Hit", 0.00f, 0x82eu, 29.4820019, {0.0f, 0.0f, 0.0f}},
    {"Hit", 0.20f, 0x82eu, 27.8000838, {0.0f, 0.0f, 0.0f}},
    {"Hit", 0.45f, 0x82eu, 26.8417901, {0.0f, 0.0f, 0.0f}},
    {"Hit", 0.80f, 0x82eu, 27.8000836, {0.0f, 0.0f, 0.0f}},
    {"Hit", 1.00f, 0x82eu, 29.4820021, {0.0f, 0.0f, 0.0f}},
    {"Hit", 1.35f, 0x82eu, 29.4820021, {0.0f, 0.0f, 0.0f}},
    {"Death", 0.00f, 0x8a9u, 33.4820019, {0.0f, -0.0f, 0.0f}},
    {"Death", 0.20f, 0x8a9u, 34.0467724, {0.0f, -0.0780000016f, 0.0f}},
    {"Death", 0.45f, 0x8a9u, 35.7858019, {0.0f, -0.31893748f, 0.0f}},
    {"Death", 0.80f, 0x8a9u, 38.4491672, {0.0f, -0.672000051f, 0.0f}},
    {"Death", 1.00f, 0x8a9u, 39.0728865, {0.0f, -0.75f, 0.0f}},
    {"Death", 1.35f, 0x8a9u, 39.0728865, {0.0f, -0.75f, 0.0f}},
    {"Swim", 0.00f, 0xaadu, 33.8696698, {0.0f, -0.600000024f, 0.0f}},
    {"Swim", 0.20f, 0xaadu, 22.3065166, {0.0f, -0.600000024f, 0.0f}},
    {"Swim", 0.45f, 0xaadu, 11.1994581, {0.0f, -0.600000024f, 0.0f}},
    {"Swim", 0.80f, 0xaadu, 26.7203402, {0.0f, -0.600000024f, 0.0f}},
    {"Swim", 1.00f, 0xaadu, 33.8696698, {0.0f, -0.600000024f, 0.0f}},
    {"Swim", 1.35f, 0xaadu, 15.0927862, {0.0f, -0.600000024f, 0.0f}},
    {"Drive", 0.00f, 0xff8u, 47.1160663, {0.0f, -0.449999988f, 0.0f}},
    {"Drive", 0.20f, 0xff8u, 53.5859508, {0.0f, -0.449999988f, 0.0f}},
    {"Drive", 0.45f, 0xff8u, 49.2179368, {0.0f, -0.449999988f, 0.0f}},
    {"Drive", 0.80f, 0xff8u, 40.6562117, {0.0f, -0.449999988f, 0.0f}},
    {"Drive", 1.00f, 0xff8u, 47.1160663, {0.0f, -0.449999988f, 0.0f}},
    {"Drive", 1.35f, 0xff8u, 52.6196693, {0.0f, -0.449999988f, 0.0f}},
    {"Walk", 0.00f, 0xff8u, 73.9726195, {0.0f, 0.0f, 0.0f}},
    {"Walk", 0.20f, 0xff8u, 79.7456533, {0.0f, 0.0237764139f, 0.0f}},
    {"Walk", 0.45f, 0xff8u, 75.0790336, {0.0f, 0.007725426f, 0.0f}},
    {"Walk", 0.80f, 0xff8u, 79.021868, {0.0f, 0.023776412f, 0.0f}},
    {"Walk", 1.00f, 0xff8u, 73.9726195, {0.0f, 0.0f, 0.0f}},
    {"Walk", 1.35f, 0xff8u, 77.2396698, {0.0f, 0.0202254225f, 0.0f}},
    {"Crouch", 0.00f, 0xfaau, 67.9654743, {0.0f, -0.400000006f, 0.0f}},
    {"Crouch", 0.20f, 0xfaau, 67.5187891, {0.0f, -0.400000006f, 0.0f}},
    {"Crouch", 0.45f, 0xfaau, 67.8079205, {0.0f, -0.400000006f, 0.0f}},
    {"Crouch", 0.80f, 0xfaau, 68.523881, {0.0f, -0.400000006f, 0.0f}},
    {"Crouch", 1.00f, 0xfaau, 67.9654743, {0.0f, -0.400000006f, 0.0f}},
    {"Crouch", 1.35f, 0xfaau, 67.5782733, {0.0f, -0.400000006f, 0.0f}},
    {"Airborne", 0.00f, 0xfa8u, 71.7684638, {0.0f, 0.0f, 0.0f}},
    {"Airborne", 0.20f, 0xfa8u, 70.068053, {0.0f, 0.0f, 0.0f}},
    {"Airborne", 0.45f, 0xfa8u, 73.5655083, {0.0f, 0.0f, 0.0f}},
    {"Airborne", 0.80f, 0xfa8u, 73.3953467, {0.0f, 0.0f, 0.0f}},
    {"Airborne", 1.00f, 0xfa8u, 71.7684638, {0.0f, 0.0f, 0.0f}},
    {"Airborne", 1.35f, 0xfa8u, 72.2868227, {0.0f, 0.0f, 0.0f}},
    {"Kick2", 0.00f, 0xf3au, 45.3229629, {0.0f, 0.0f, 0.0f}},
    {"Kick2", 0.20f, 0xf3au, 76.8536959, {0.0f, 0.0587785244f, 0.0f}},
    {"Kick2", 0.45f, 0xf3au, 96.3432492, {0.0f, 0.0987688377f, 0.0f}},
    {"Kick2", 0.80f, 0xf3au, 76.8536963, {0.0f, 0.0587785207f, 0.0f}},
    {"Kick2", 1.00f, 0xf3au, 45.3229588, {0.0f, -8.74227801e-09f, 0.0f}},
    {"Kick2", 1.35f, 0xf3au, 45.3229588, {0.0f, -8.74227801e-09f, 0.0f}},
    {"Kick3", 0.00f, 0xdabu, 49.1700947, {0.0f, 0.0f, 0.0f}},
    {"Kick3", 0.20f, 0xdabu, 67.0653929, {0.0f, 0.146946311f, 0.0f}},
    {"Kick3", 0.45f, 0xdabu, 80.134416, {0.0f, 0.246922091f, 0.0f}},
    {"Kick3", 0.80f, 0xdabu, 65.1711937, {0.0f, 0.146946296f, 0.0f}},
    {"Kick3", 1.00f, 0xdabu, 47.1700916, {0.0f, -2.18556941e-08f, 0.0f}},
    {"Kick3", 1.35f, 0xdabu, 47.1700916, {0.0f, -2.18556941e-08f, 0.0f}},
    {"Counter", 0.00f, 0xffeu, 47.3925366, {0.0f, -0.0f, 0.0f}},
    {"Counter", 0.20f, 0xffeu, 52.6851699, {0.0f, -0.295514762f, 0.0f}},
    {"Counter", 0.45f, 0xffeu, 52.3978967, {0.0f, -0.269679636f, 0.0f}},
    {"Counter", 0.80f, 0xffeu, 49.4227686, {0.0f, 3.05979704e-08f, 0.0f}},
    {"Counter", 1.00f, 0xffeu, 50.5412256, {0.0f, 3.05979704e-08f, 0.0f}},
    {"Counter", 1.35f, 0xffeu, 50.5412256, {0.0f, 3.05979704e-08f, 0.0f}},
    {"FinalBlow", 0.00f, 0xffau, 29.2344018, {0.0f, 0.0f, 0.0f}},
    {"FinalBlow", 0.20f, 0xffau, 45.2016847, {0.0f, 0.52900672f, 0.0f}},
    {"FinalBlow", 0.45f, 0xffau, 51.2463236, {0.0f, 0.888919532f, 0.0f}},
    {"FinalBlow", 0.80f, 0xffau, 85.8141924, {0.0f, 0.52900666f, 0.0f}},
    {"FinalBlow", 1.00f, 0xffau, 69.7722309, {0.0f, -7.86805003e-08f, 0.0f}},
    {"FinalBlow", 1.35f, 0xffau, 69.7722309, {0.0f, -7.86805003e-08f, 0.0f}},
    {"Guard", 0.00f, 0xffau, 38.8543523, {0.0f, -0.0599999987f, 0.0f}},
    {"Guard", 0.20f, 0xffau, 38.7831666, {0.0f, -0.0482442975f, 0.0f}},
    {"Guard", 0.45f, 0xffau, 38.9219843, {0.0f, -0.0717557073f, 0.0f}},
    {"Guard", 0.80f, 0xffau, 38.921984, {0.0f, -0.0717557073f, 0.0f}},
    {"Guard", 1.00f, 0xffau, 38.8543523, {0.0f, -0.0599999987f, 0.0f}},
    {"Guard", 1.35f, 0xffau, 38.9619976, {0.0f, -0.079021126f, 0.0f}},
    {"Strafe", 0.00f, 0xffau, 35.9604646, {0.0f, -0.0500000007f, 0.0f}},
    {"Strafe", 0.20f, 0xffau, 21.8335329, {0.0f, -0.021468306f, 0.0f}},
    {"Strafe", 0.45f, 0xffau, 31.3668096, {0.0f, -0.0407294892f, 0.0f}},
    {"Strafe", 0.80f, 0xffau, 53.4854995, {0.0f, -0.0214683078f, 0.0f}},
    {"Strafe", 1.00f, 0xffau, 35.9604646, {0.0f, -0.0500000007f, 0.0f}},
    {"Strafe", 1.35f, 0xffau, 23.9378219, {0.0f, -0.0257294942f, 0.0f}},
};

// Folds a whole pose into one number so that a table row stays short. The joint's position and
// each quaternion component have different weights, so swapping two joints or two axes normally
// shows up in the sum. If all five joints of Idle were unrotated, the result would be 2+3+4+6+12 =
// 27, as an identity rotation adds just its joint's weight. The sign counts too: q and -q are the
// same rotation but give different sums.
double RotationSum(const HumanoidPose::JointPose& pose) {
    double sum = 0.0;
    for (std::size_t j = 0; j < HumanoidPose::kJointCount; ++j) {
        // Joints the state doesn't name are left out, so whatever their slots in rotations hold
        // can't affect the figure. The mask itself is compared separately.
        if (!(pose.named & (1u << j))) continue;
        const Quaternion& q = pose.rotations[j];
        sum += static_cast<double>(j + 1) * (q.w + 3.0 * q.x + 7.0 * q.y + 11.0 * q.z);
    }
    return sum;
}

// Compares one evaluated pose with its row. The joint mask must match exactly, while the sum and
// the offset get a small tolerance because they come from floating-point arithmetic. The sum's
// tolerance is wider, as it adds up many weighted terms. The trace adds the state and time to any
// failure, since the same checks run for every row.
void ExpectGolden(const GoldenPose& g, unsigned named, double rotations, const Vector3& rootOffset) {
    SCOPED_TRACE(std::string(g.state) + " at " + std::to_string(g.time));
    EXPECT_EQ(named, g.named);
    EXPECT_NEAR(rotations, g.rotations, 1e-5);
    EXPECT_NEAR(rootOffset.x, g.rootOffset.x, 1e-6f);
    EXPECT_NEAR(rootOffset.y, g.rootOffset.y, 1e-6f);
    EXPECT_NEAR(rootOffset.z, g.rootOffset.z, 1e-6f);
}

TEST(HumanoidPose, EveryStateGivesTheSamePoseByHandleAndByName) {
    // Counts the rows that were checked, for the comparison with the full list of states at the
    // end.
    std::size_t covered = 0;
    for (const GoldenPose& g : kGolden) {
        const HumanoidPose::State state = HumanoidPose::StateOf(g.state);
        // Going back from the handle to the name catches a misspelt state in the table. StateOf
        // turns unknown names into Idle, so a row called "Rnu" would otherwise be compared with
        // Idle's pose and fail with confusing numbers.
        ASSERT_EQ(HumanoidPose::NameOf(state), g.state);
        HumanoidPose::JointPose joints;
        HumanoidPose::Evaluate(state, g.time, joints);
        ExpectGolden(g, joints.named, RotationSum(joints), joints.rootOffset);

        // The by-name form gives a map of exactly the joints the state names.
        Pose pose;
        HumanoidPose::Evaluate(g.state, g.time, pose);
        // The map is converted back to the indexed form so that the same RotationSum and the same
        // row can judge both ways of evaluating. Bits are only ever added below, so this has to
        // start with none set.
        HumanoidPose::JointPose fromMap;
        for (std::size_t j = 0; j < HumanoidPose::kJointCount; ++j) {
            const std::string name(HumanoidPose::Joints()[j]);
            // A joint missing from the map keeps its bit clear, and the mask comparison then
            // reports it. Asking for its rotation without this check would hide the difference
            // between an absent joint and a named one.
            if (!pose.joints.count(name)) continue;
            fromMap.named |= 1u << j;
            fromMap.rotations[j] = pose.Joint(name);
        }
        ExpectGolden(g, fromMap.named, RotationSum(fromMap), pose.rootOffset);
        ++covered;
    }
    // Makes the table complete as well as correct: with 22 states there must be 22 x 6 = 132 rows.
    // A newly added state fails here until its six rows are recorded.
    EXPECT_EQ(covered, HumanoidPose::States().size() * 6);
}

// The lookup has no way to report a failure, so callers that need to know whether a name exists
// must compare it with NameOf, as the test above does.
TEST(HumanoidPose, UnknownNamesPoseAsIdle) {
    EXPECT_EQ(HumanoidPose::StateOf("NoSuchState"), HumanoidPose::State::Idle);
    EXPECT_EQ(HumanoidPose::StateOf(""), HumanoidPose::State::Idle);
    EXPECT_EQ(HumanoidPose::StateOf("run"), HumanoidPose::State::Idle);  // names are case-sensitive
}

// Which pose each animator state of the hero's and the fighters' controllers shows.
TEST(HumanoidPoser, AnimatorStatesShowTheirPoses) {
    using S = HumanoidPose::State;
    // The time scale is an input because some states show another pose in slow motion, and the
    // controller is one because the same state name can mean different things for hero and
    // fighter.
    struct Case {
        const char* state;
        const char* controller;
        float timeScale;
        S pose;
    };
    // Animator state names and pose names don't line up: the animator's "Dodge" shows Counter, and
    // "stand_to_roll" is the one that shows Dodge. At time scale 0.5 the hero's AirKick and
    // AirPunch become FinalBlow, while AirKick3 at 0.9 keeps its own pose, so a slight slowdown
    // isn't enough. A state with no rule of its own falls back to Idle.
    const Case cases[] = {
        {"AirKick", "HeroController", 1.0f, S::Kick},       {"AirKick2", "HeroController", 1.0f, S::Kick2},
        {"AirKick3", "HeroController", 1.0f, S::Kick3},     {"AirPunch", "HeroController", 1.0f, S::Punch},
        {"AirKick", "HeroController", 0.5f, S::FinalBlow},  {"AirPunch", "HeroController", 0.5f, S::FinalBlow},
        {"AirPunch", "FighterController", 0.5f, S::Punch},  // only the hero has a finisher
        {"AirKick3", "HeroController", 0.9f, S::Kick3},     {"Dodge", "HeroController", 1.0f, S::Counter},
        {"Crouching", "HeroController", 1.0f, S::Crouch},   {"stand_to_roll", "HeroController", 1.0f, S::Dodge},
        {"DockFly", "HeroController", 1.0f, S::Fly},        {"Crawling", "HeroController", 1.0f, S::Crawl},
        {"kicking", "HeroController", 1.0f, S::Kick},       {"KB_MidKO_Back", "HeroController", 1.0f, S::Death},
        {"dead", "FighterController", 1.0f, S::Death},      {"Hit", "FighterController", 1.0f, S::Hit},
        {"Death", "FighterController", 1.0f, S::Death},     {"Jump", "HeroController", 1.0f, S::Jump},
        {"SomethingElse", "HeroController", 1.0f, S::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " of " + c.controller);
        // Has to come before the lookup below, which depends on the global time scale as well as
        // on its arguments.
        Time::SetTimeScale(c.timeScale);
        // These states don't depend on animator parameters, so a null animator is enough to
        // resolve them.
        EXPECT_EQ(HumanoidPoser::PoseOf(HumanoidPoser::RuleFor(c.state, c.controller), nullptr), c.pose);
    }
    // The scale is global and would carry over into later tests. The loop uses EXPECT, so a failed
    // row doesn't skip this line.
    Time::SetTimeScale(1.0f);
}

// The stances that read the animator's parameters, through a live animator.
TEST(HumanoidPoser, StancesFollowTheAnimatorParameters) {
    // The engine is reset here and again at the end, so the test neither starts with objects from
    // an earlier one nor leaves its fighter behind.
    Engine::Reset();
    auto controller = std::make_shared<AnimatorController>("FighterController");
    // The names declared here must be spelt exactly as in the setter calls of the loop below,
    // because parameters are addressed by string.
    controller->AddFloat("InputMagnitude");
    controller->AddBool("Strafe");
    controller->AddFloat("Forward");
    controller->AddState("Locomotion", 1.0f, true);
    controller->SetDefaultState("Locomotion");
    GameObject* o = GameObject::Create("Fighter");
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(controller);
    using S = HumanoidPose::State;
    // Both rules are looked up once and used again for every row. The parameters change between
    // the calls and the rules don't, so PoseOf has to read the animator afresh each time.
    const HumanoidPoser::Rule locomotion = HumanoidPoser::RuleFor("Locomotion", "FighterController");
    const HumanoidPoser::Rule grounded = HumanoidPoser::RuleFor("Grounded", "HeroController");
    // One set of parameters gives two expectations: stance is the result for Locomotion, which
    // goes by strafe and magnitude, and onFoot is the result for Grounded, which goes by forward.
    struct Case {
        bool strafe;
        float magnitude;
        float forward;
        S stance;
        S onFoot;
    };
    // The values lie on both sides of each threshold. For Locomotion, a magnitude of 0.31 runs,
    // 0.3 still stands on guard and a negative one walks. For Grounded, a forward of 0.05 is idle,
    // 0.06 and 0.6 walk, and 0.61 runs. The last row shows that Strafe wins over a magnitude that
    // would otherwise mean running.
    const Case cases[] = {
        {false, 0.0f, 0.0f, S::Guard, S::Idle},  {false, 0.31f, 0.06f, S::Run, S::Walk},
        {false, 0.3f, 0.6f, S::Guard, S::Walk},  {false, -0.2f, 0.61f, S::Walk, S::Run},
        {true, 0.9f, 0.05f, S::Strafe, S::Idle},
    };
    for (const Case& c : cases) {
        animator->SetBool("Strafe", c.strafe);
        animator->SetFloat("InputMagnitude", c.magnitude);
        animator->SetFloat("Forward", c.forward);
        EXPECT_EQ(HumanoidPoser::PoseOf(locomotion, animator), c.stance) << c.magnitude;
        EXPECT_EQ(HumanoidPoser::PoseOf(grounded, animator), c.onFoot) << c.forward;
    }
    // Without an animator both rules give the same poses as the first row, where every parameter
    // is zero or false.
    EXPECT_EQ(HumanoidPoser::PoseOf(locomotion, nullptr), S::Guard);
    EXPECT_EQ(HumanoidPoser::PoseOf(grounded, nullptr), S::Idle);
    Engine::Reset();
}

// The rig's joints end up exactly as the pose says, frame after frame and state after
// state, also when something else turned a joint in between.
TEST(HumanoidPoser, RigJointsTakeThePoseEveryFrame) {
    Engine::Reset();
    GameObject* rig = HumanoidRig::Build("Hero", HeroLook{}, Vector3::Zero(), 0.0f);
    auto* poser = rig->GetComponent<HumanoidPoser>();
    Transform* hips = rig->transform()->Find("Hips");
    ASSERT_NE(hips, nullptr);
    // Taken before the first tick, while the hips are still where the builder put them. Read any
    // later, it could already include a pose's offset and the position check below would be wrong.
    const Vector3 hipsRest = hips->localPosition();
    // Filled in the order of HumanoidPose::Joints(), so that index j means the same joint here and
    // in the rotations of a pose.
    std::vector<Transform*> joints;
    for (std::string_view name : HumanoidPose::Joints()) {
        Transform* joint = name == "Hips" ? hips : nullptr;
        // Searches the whole hierarchy by name with a stack of its own, as a joint can hang
        // several levels below the rig's root. The search stops at the first match or when nothing
        // is left to visit, which leaves joint null.
        std::vector<Transform*> stack{rig->transform()};
        while (!joint && !stack.empty()) {
            Transform* top = stack.back();
            stack.pop_back();
            if (top->gameObject()->name() == name) joint = top;
            for (int c = 0; c < top->childCount(); ++c) stack.push_back(top->GetChild(c));
        }
        // Stops the test if the rig lacks a joint that poses refer to; the frame loop would
        // otherwise dereference a null pointer.
        ASSERT_NE(joint, nullptr) << name;
        joints.push_back(joint);
    }
    // The order matters because the states name different joints. Going from Punch (0xafa) to Idle
    // (0x82e) drops joints 4, 6, 7 and 9, and these must not keep their rotation from the punch.
    for (const char* state : {"Guard", "Run", "Punch", "Idle"}) {
        poser->Play(state);
        // Set again after each Play, so that every state runs with the same length.
        poser->stateLength = 0.5f;
        for (int frame = 0; frame < 20; ++frame) {
            // Turns the spine from outside, once per state and just before a tick. The tick has to
            // write the pose over it, so a poser that skipped joints it believed unchanged would
            // fail on this frame.
            if (frame == 7) joints[HumanoidPose::kSpine]->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
            // The tick comes before the expected pose is worked out, so that normalizedTime() is
            // already the time the poser used for this frame. Reading it earlier would compare the
            // rig with the previous frame's pose.
            Engine::Get().Tick(1.0 / 60.0);
            HumanoidPose::JointPose pose;
            HumanoidPose::Evaluate(HumanoidPose::StateOf(state), poser->normalizedTime(), pose);
            // Goes through all joints and not just the named ones, which is how a rotation left
            // over from the previous state would be noticed.
            for (std::size_t j = 0; j < joints.size(); ++j) {
                // The expected rotation is normalised first because the joint's transform holds a
                // unit quaternion, while the evaluated one can be slightly off unit length.
                EXPECT_EQ(joints[j]->localRotation(), pose.rotations[j].Normalized())
                    << state << " frame " << frame << " joint " << HumanoidPose::Joints()[j];
            }
            // The offset is added to the rest position afresh on each frame. If it were added to
            // the current position instead, the hips would drift further with every tick.
            EXPECT_EQ(hips->localPosition(), hipsRest + pose.rootOffset) << state << " frame " << frame;
        }
    }
    Engine::Reset();
}

}  // namespace
}  // namespace qv
