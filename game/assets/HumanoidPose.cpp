/*
 * Computes a humanoid's pose from a state and a time by formula, with no stored keyframes. A state
 * arrives by name or as an enum value; the name version looks it up, runs the enum version and
 * copies the result into a Pose by joint name. The enum version resets the pose, brings the time
 * into 0..1, sets the default arms and cape, and lets the state's case override them. Every joint
 * goes through Set, which also marks it as named, so joints that were left alone can be skipped.
 * The order of the name tables must match the enums.
 */
#include "game/assets/HumanoidPose.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {
namespace {

using State = HumanoidPose::State;
using JointPose = HumanoidPose::JointPose;
using enum HumanoidPose::Joint;

constexpr float kPi = 3.14159265f;

// One full sine cycle as t goes from 0 to 1: 0 at 0, 1 at 0.25, -1 at 0.75. A whole-number
// multiple of t, as in Wave(t * 2.0f), still meets itself when a looping state wraps.
float Wave(float t, float phase = 0.0f) { return std::sin((t + phase) * 2.0f * kPi); }
// 0 -> 1 -> 0 over a one-shot's time.
float Bump(float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * kPi); }
// Smoothstep: starts and stops with no speed. 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp
// lets callers pass a shifted time that runs below 0 or above 1.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Quaternion::Euler, without the turns about the other axes when they are 0 (most
// joints only pitch): the same rotation, a third of the work.
Quaternion JointRotation(float pitch, float yaw, float roll) {
    if (yaw == 0.0f && roll == 0.0f) {
        // A quaternion holds half the angle: a pitch of 90 degrees gives sin 45 and cos 45, about
        // 0.707 each.
        const float half = pitch * Mathf::kDeg2Rad * 0.5f;
        const float s = std::sin(half);
        return {s, 0.0f * s, 0.0f * s, std::cos(half)};
    }
    return Quaternion::Euler(pitch, yaw, roll);
}

// Angles are in degrees. A second call for the same joint replaces the whole rotation, so a case
// that changes only an arm's pitch must pass the roll again or lose the default 8 degrees.
void Set(JointPose& pose, HumanoidPose::Joint joint, float pitch, float yaw = 0.0f, float roll = 0.0f) {
    pose.rotations[joint] = JointRotation(pitch, yaw, roll);
    pose.named |= 1u << joint;
}

/// Degrees of a walking or running stride.
struct StrideAngles {
    float thigh;     // each leg swings this far either way
    float shinFold;  // the shin folds by up to this on its leg's back-swing
    float shinRest;  // and is always bent this much
    float arm;       // the arms swing against the legs
    float armOut;    // held this far away from the body
    float forearm;   // elbows bent
};

/// Legs and arms at `s` (-1..1) of a stride.
void Stride(JointPose& pose, float s, const StrideAngles& a) {
    // With the run's angles at s = 1, the thighs are at 40 and -40, the left shin at its resting
    // 10 and the right at 55. A shin folds further only while its own thigh's pitch is below zero,
    // and each arm turns against the thigh on its side.
    Set(pose, kLeftThigh, a.thigh * s);
    Set(pose, kRightThigh, -a.thigh * s);
    Set(pose, kLeftShin, a.shinFold * std::max(0.0f, -s) + a.shinRest);
    Set(pose, kRightShin, a.shinFold * std::max(0.0f, s) + a.shinRest);
    Set(pose, kLeftUpperArm, -a.arm * s, 0.0f, -a.armOut);
    Set(pose, kRightUpperArm, a.arm * s, 0.0f, a.armOut);
    Set(pose, kLeftForearm, -a.forearm);
    Set(pose, kRightForearm, -a.forearm);
}

// States that play once and hold their last frame; the others loop. A new one-shot has to be
// listed here, or its time of 1 would wrap to 0 and show the first frame again.
bool OneShot(State state) {
    switch (state) {
        case State::Jump:
        case State::Punch:
        case State::Kick:
        case State::Dodge:
        case State::Hit:
        case State::Death:
        case State::Kick2:
        case State::Kick3:
        case State::Counter:
        case State::FinalBlow: return true;
        default: return false;
    }
}

}  // namespace

// Position in this list is the joint's number: the name version of Evaluate pairs names[j] with
// rotations[j] and bit j of named. It needs at least kJointCount entries in the order of the Joint
// enum.
const std::vector<std::string_view>& HumanoidPose::Joints() {
    static const std::vector<std::string_view> joints = {"Hips",        "Spine",         "Head",         "LeftUpperArm",
                                                         "LeftForearm", "RightUpperArm", "RightForearm", "LeftThigh",
                                                         "LeftShin",    "RightThigh",    "RightShin",    "Cape"};
    return joints;
}

// Must follow the State enum exactly, because StateOf casts the position found here to a State and
// NameOf indexes with one.
const std::vector<std::string_view>& HumanoidPose::States() {
    static const std::vector<std::string_view> states = {
        "Idle", "Run",   "Jump", "Swing",  "Crawl",    "Fly",   "Punch", "Kick",    "Dodge",     "Hit",   "Death",
        "Swim", "Drive", "Walk", "Crouch", "Airborne", "Kick2", "Kick3", "Counter", "FinalBlow", "Guard", "Strafe"};
    return states;
}

// The match is exact, so "run" is not "Run". An unknown name gives Idle rather than an error.
HumanoidPose::State HumanoidPose::StateOf(std::string_view name) {
    const auto& states = States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] == name) return static_cast<State>(i);
    }
    return State::Idle;
}

// The index is not checked, so the value must be one of the states listed in States.
std::string_view HumanoidPose::NameOf(State state) { return States()[static_cast<std::size_t>(state)]; }

void HumanoidPose::Evaluate(std::string_view state, float normalizedTime, Pose& pose) {
    JointPose joints;
    Evaluate(StateOf(state), normalizedTime, joints);
    // Clears what an earlier state left, since only joints named by this one are written below.
    pose.Clear();
    const auto& names = Joints();
    for (std::size_t j = 0; j < kJointCount; ++j) {
        if (joints.named & (1u << j)) pose.SetJoint(names[j], joints.rotations[j]);
    }
    pose.rootOffset = joints.rootOffset;
}

// Overwrites all of the pose, so the caller may reuse one JointPose from frame to frame.
void HumanoidPose::Evaluate(State state, float normalizedTime, JointPose& pose) {
    pose.rotations.fill(Quaternion::Identity());
    pose.named = 0;
    pose.rootOffset = Vector3::Zero();
    // An infinite or NaN time counts as 0; otherwise infinity minus its floor would be NaN and
    // spread into every rotation.
    float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    // At 1.3 a one-shot stays at 1 while a looping state goes on at 0.3; at -0.25 they give 0 and
    // 0.75.
    t = OneShot(state) ? std::clamp(t, 0.0f, 1.0f) : t - std::floor(t);
    // Arms hang a little away from the body unless a state says otherwise.
    Set(pose, kLeftUpperArm, 0.0f, 0.0f, -8.0f);
    Set(pose, kRightUpperArm, 0.0f, 0.0f, 8.0f);
    // Cases that don't mention the cape keep this 8 degree tilt.
    Set(pose, kCape, 8.0f);
    switch (state) {
        case State::Run: {
            const float s = Wave(t);
            Stride(pose, s, {40.0f, 45.0f, 10.0f, 35.0f, 10.0f, 50.0f});
            Set(pose, kSpine, 12.0f);
            Set(pose, kCape, 35.0f + 8.0f * Wave(t * 2.0f));
            // The absolute value lifts the body twice per cycle, once for each step: 0.06 at t =
            // 0.25 and again at 0.75.
            pose.rootOffset = {0.0f, 0.06f * std::fabs(s), 0.0f};
            break;
        }
        case State::Walk: {
            const float s = Wave(t);
            Stride(pose, s, {22.0f, 25.0f, 5.0f, 18.0f, 8.0f, 20.0f});
            Set(pose, kCape, 14.0f + 4.0f * Wave(t * 2.0f));
            pose.rootOffset = {0.0f, 0.025f * std::fabs(s), 0.0f};
            break;
        }
        case State::Crouch: {
            const float s = Wave(t);
            Set(pose, kSpine, 25.0f);
            // The thighs swing 10 degrees either side of -70 in opposite directions, while the
            // shins and the lowered root stay fixed.
            Set(pose, kLeftThigh, -70.0f + 10.0f * s);
            Set(pose, kRightThigh, -70.0f - 10.0f * s);
            Set(pose, kLeftShin, 95.0f);
            Set(pose, kRightShin, 95.0f);
            Set(pose, kLeftUpperArm, -30.0f, 0.0f, -15.0f);
            Set(pose, kRightUpperArm, -30.0f, 0.0f, 15.0f);
            Set(pose, kCape, 20.0f);
            pose.rootOffset = {0.0f, -0.4f, 0.0f};
            break;
        }
        case State::Airborne: {
            const float s = Wave(t);
            Set(pose, kLeftThigh, -45.0f + 5.0f * s);
            Set(pose, kRightThigh, -20.0f - 5.0f * s);
            Set(pose, kLeftShin, 70.0f);
            Set(pose, kRightShin, 40.0f);
            Set(pose, kLeftUpperArm, -120.0f, 0.0f, -25.0f);
            Set(pose, kRightUpperArm, -60.0f, 0.0f, 30.0f);
            Set(pose, kCape, 50.0f + 10.0f * Wave(t * 3.0f));
            break;
        }
        case State::Jump: {
            // Everything scaled by tuck is back at zero when the jump ends, the 1.2 lift included.
            // The arms' 20 degree roll is not scaled and holds throughout.
            const float tuck = Bump(t);
            Set(pose, kLeftThigh, -60.0f * tuck);
            Set(pose, kRightThigh, -50.0f * tuck);
            Set(pose, kLeftShin, 80.0f * tuck);
            Set(pose, kRightShin, 70.0f * tuck);
            Set(pose, kLeftUpperArm, -150.0f * tuck, 0.0f, -20.0f);
            Set(pose, kRightUpperArm, -150.0f * tuck, 0.0f, 20.0f);
            Set(pose, kCape, 8.0f + 30.0f * tuck);
            pose.rootOffset = {0.0f, 1.2f * tuck, 0.0f};
            break;
        }
        case State::Swing: {
            const float s = Wave(t);
            Set(pose, kRightUpperArm, -170.0f, 0.0f, 10.0f);
            Set(pose, kLeftUpperArm, -20.0f + 20.0f * s, 0.0f, -30.0f);
            Set(pose, kLeftThigh, 25.0f * s - 10.0f);
            Set(pose, kRightThigh, -25.0f * s - 10.0f);
            Set(pose, kLeftShin, 30.0f);
            Set(pose, kRightShin, 30.0f);
            Set(pose, kCape, 40.0f + 20.0f * s);
            break;
        }
        case State::Crawl: {
            const float s = Wave(t);
            Set(pose, kSpine, 70.0f);
            Set(pose, kHead, -55.0f);
            // Opposite limbs move together: at s = 1 the left arm is at -55 and the right thigh at
            // -40, while the other two reach back to -105 and -80.
            Set(pose, kLeftUpperArm, -80.0f + 25.0f * s, 0.0f, -15.0f);
            Set(pose, kRightUpperArm, -80.0f - 25.0f * s, 0.0f, 15.0f);
            Set(pose, kLeftThigh, -60.0f - 20.0f * s);
            Set(pose, kRightThigh, -60.0f + 20.0f * s);
            Set(pose, kLeftShin, 70.0f);
            Set(pose, kRightShin, 70.0f);
            pose.rootOffset = {0.0f, -0.45f, 0.0f};
            break;
        }
        case State::Fly: {
            const float s = Wave(t);
            Set(pose, kHips, 75.0f);
            Set(pose, kHead, -60.0f);
            Set(pose, kRightUpperArm, -170.0f, 0.0f, 5.0f);
            Set(pose, kLeftUpperArm, 10.0f, 0.0f, -12.0f);
            Set(pose, kLeftThigh, 4.0f * s);
            Set(pose, kRightThigh, -4.0f * s);
            // The body lies along the flight, so the cape streams out behind it over the
            // legs, lifted a little off the back and fluttering.
            Set(pose, kCape, 12.0f + 5.0f * Wave(t * 4.0f));
            pose.rootOffset = {0.0f, 0.8f + 0.1f * s, 0.0f};
            break;
        }
        case State::Punch: {
            const float hit = Bump(t);
            Set(pose, kSpine, 0.0f, -30.0f * hit);
            Set(pose, kRightUpperArm, -85.0f * hit, 0.0f, 10.0f);
            // The elbow opens as the upper arm rises: bent 90 degrees at the start, straight at t
            // = 0.5, bent again at the end.
            Set(pose, kRightForearm, -90.0f * (1.0f - hit));
            Set(pose, kLeftUpperArm, -60.0f, 0.0f, -15.0f);
            Set(pose, kLeftForearm, -110.0f);
            Set(pose, kLeftThigh, -15.0f);
            Set(pose, kRightThigh, 15.0f);
            break;
        }
        case State::Kick: {
            const float hit = Bump(t);
            Set(pose, kRightThigh, -95.0f * hit);
            // Works like the punching elbow: the knee is straight just when the thigh is highest.
            Set(pose, kRightShin, 60.0f * (1.0f - hit));
            Set(pose, kSpine, -15.0f * hit);
            Set(pose, kLeftUpperArm, -40.0f, 0.0f, -30.0f);
            Set(pose, kRightUpperArm, 20.0f, 0.0f, 30.0f);
            break;
        }
        case State::Dodge: {
            // Ends on a full 360, the same orientation as 0, so the roll finishes upright. Halfway
            // through it is at 180, where the tuck is tightest.
            const float roll = Ease(t) * 360.0f;
            Set(pose, kHips, roll);
            Set(pose, kLeftThigh, -90.0f * Bump(t));
            Set(pose, kRightThigh, -90.0f * Bump(t));
            Set(pose, kLeftShin, 100.0f * Bump(t));
            Set(pose, kRightShin, 100.0f * Bump(t));
            pose.rootOffset = {0.0f, -0.5f * Bump(t), 0.0f};
            break;
        }
        case State::Hit: {
            const float jolt = Bump(t);
            Set(pose, kSpine, -25.0f * jolt);
            Set(pose, kHead, -20.0f * jolt);
            // Pitch and roll both scale with the jolt, so the arms hang straight down at either
            // end instead of at the default 8 degrees.
            Set(pose, kLeftUpperArm, -30.0f * jolt, 0.0f, -40.0f * jolt);
            Set(pose, kRightUpperArm, -30.0f * jolt, 0.0f, 40.0f * jolt);
            break;
        }
        case State::Death: {
            // Ease rather than Bump, so the fall doesn't undo itself: from t = 1 on the body stays
            // tipped by 85 degrees and lowered by 0.75.
            const float fall = Ease(t);
            Set(pose, kHips, -85.0f * fall);
            Set(pose, kLeftUpperArm, -30.0f * fall, 0.0f, -70.0f * fall);
            Set(pose, kRightUpperArm, -30.0f * fall, 0.0f, 70.0f * fall);
            Set(pose, kLeftThigh, 10.0f * fall);
            pose.rootOffset = {0.0f, -0.75f * fall, 0.0f};
            break;
        }
        case State::Kick2: {
            // Roundhouse: the leg swings out and round at hip height.
            const float hit = Bump(t);
            Set(pose, kSpine, 0.0f, 35.0f * hit, -15.0f * hit);
            Set(pose, kRightThigh, -80.0f * hit, 0.0f, 55.0f * hit);
            // Unfolds from 70 to 0 as the leg swings out, so the leg is straight at mid-kick.
            Set(pose, kRightShin, 70.0f * (1.0f - hit));
            Set(pose, kLeftShin, 15.0f * hit);
            Set(pose, kLeftUpperArm, -50.0f, 0.0f, -25.0f);
            Set(pose, kLeftForearm, -100.0f);
            Set(pose, kRightUpperArm, -20.0f, 0.0f, 40.0f * hit);
            pose.rootOffset = {0.0f, 0.1f * hit, 0.0f};
            break;
        }
        case State::Kick3: {
            // Spinning back kick: a full turn with the leg thrust out behind at the middle.
            const float turn = Ease(t) * 360.0f;
            const float hit = Bump(t);
            // The yaw is 180 at t = 0.5, just when the left thigh is furthest back at 70, so the
            // leg thrust behind the body points the way the hero first faced.
            Set(pose, kHips, 0.0f, turn);
            Set(pose, kSpine, 20.0f * hit);
            Set(pose, kLeftThigh, 70.0f * hit);
            Set(pose, kLeftShin, 20.0f * (1.0f - hit));
            Set(pose, kRightShin, 20.0f * hit);
            Set(pose, kLeftUpperArm, -40.0f, 0.0f, -50.0f * hit);
            Set(pose, kRightUpperArm, -40.0f, 0.0f, 50.0f * hit);
            pose.rootOffset = {0.0f, 0.25f * hit, 0.0f};
            break;
        }
        case State::Counter: {
            // Duck under the incoming punch, slip aside and come up with the elbow.
            const float duck = Bump(std::min(t * 1.6f, 1.0f));
            // The duck is deepest at t = 0.3125 and over at 0.625, and the rise starts at 0.5, so
            // the two overlap briefly. The rise is not undone: the elbow is still up at the end.
            const float rise = Ease((t - 0.5f) * 2.0f);
            Set(pose, kSpine, 35.0f * duck - 10.0f * rise, -40.0f * duck + 30.0f * rise);
            Set(pose, kHead, -15.0f * duck);
            Set(pose, kLeftThigh, -50.0f * duck);
            Set(pose, kRightThigh, -30.0f * duck);
            Set(pose, kLeftShin, 70.0f * duck);
            Set(pose, kRightShin, 50.0f * duck);
            Set(pose, kLeftUpperArm, -70.0f, 0.0f, -20.0f);
            Set(pose, kLeftForearm, -120.0f);
            Set(pose, kRightUpperArm, -100.0f * rise, 0.0f, 60.0f * rise);
            Set(pose, kRightForearm, -130.0f * rise);
            pose.rootOffset = {0.0f, -0.35f * duck, 0.0f};
            break;
        }
        case State::FinalBlow: {
            // A leap with both fists raised, brought down together at the impact.
            const float up = Bump(t);
            // Stays 0 until t = 0.45 and reaches 1 near 0.78, so the arms come down from -170 to
            // -40 starting just before the top of the leap at 0.5.
            const float smash = Ease((t - 0.45f) * 3.0f);
            Set(pose, kSpine, -15.0f * up + 40.0f * smash);
            Set(pose, kLeftUpperArm, -170.0f + 130.0f * smash, 0.0f, -10.0f);
            Set(pose, kRightUpperArm, -170.0f + 130.0f * smash, 0.0f, 10.0f);
            Set(pose, kLeftForearm, -30.0f * (1.0f - smash));
            Set(pose, kRightForearm, -30.0f * (1.0f - smash));
            Set(pose, kLeftThigh, -60.0f * up);
            Set(pose, kRightThigh, -40.0f * up);
            Set(pose, kLeftShin, 90.0f * up);
            Set(pose, kRightShin, 70.0f * up);
            Set(pose, kCape, 8.0f + 50.0f * up);
            pose.rootOffset = {0.0f, 0.9f * up, 0.0f};
            break;
        }
        case State::Guard: {
            // A fighter's stance: fists up, knees bent, bobbing on the balls of the feet.
            const float bob = Wave(t * 2.0f);
            Set(pose, kSpine, 10.0f, -15.0f);
            Set(pose, kLeftUpperArm, -70.0f, 0.0f, -20.0f);
            Set(pose, kRightUpperArm, -55.0f, 0.0f, 25.0f);
            Set(pose, kLeftForearm, -110.0f);
            Set(pose, kRightForearm, -120.0f);
            Set(pose, kLeftThigh, -20.0f + 3.0f * bob);
            Set(pose, kRightThigh, 5.0f - 3.0f * bob);
            Set(pose, kLeftShin, 25.0f);
            Set(pose, kRightShin, 20.0f);
            // Two bobs per cycle, between 0.08 and 0.04 below the standing height.
            pose.rootOffset = {0.0f, -0.06f + 0.02f * bob, 0.0f};
            break;
        }
        case State::Strafe: {
            // Side steps with the guard up.
            const float s = Wave(t);
            Set(pose, kSpine, 10.0f, -15.0f);
            Set(pose, kLeftUpperArm, -70.0f, 0.0f, -20.0f);
            Set(pose, kRightUpperArm, -55.0f, 0.0f, 25.0f);
            Set(pose, kLeftForearm, -110.0f);
            Set(pose, kRightForearm, -120.0f);
            // Each leg has half of the cycle: the left swings out by up to 18 degrees while s is
            // positive, the right while it is negative. The other leg keeps a roll of 0.
            Set(pose, kLeftThigh, -15.0f, 0.0f, -18.0f * std::max(0.0f, s));
            Set(pose, kRightThigh, -15.0f, 0.0f, 18.0f * std::max(0.0f, -s));
            Set(pose, kLeftShin, 25.0f);
            Set(pose, kRightShin, 25.0f);
            pose.rootOffset = {0.0f, -0.05f + 0.03f * std::fabs(s), 0.0f};
            break;
        }
        case State::Swim: {
            const float s = Wave(t);
            Set(pose, kHips, 80.0f);
            Set(pose, kHead, -50.0f);
            Set(pose, kLeftUpperArm, -180.0f * t, 0.0f, -15.0f);
            // The right arm runs half a cycle apart from the left: at t = 0.25 the left is at -45
            // and the right at -135. The fmod keeps the shifted time below 1.
            Set(pose, kRightUpperArm, -180.0f * std::fmod(t + 0.5f, 1.0f), 0.0f, 15.0f);
            Set(pose, kLeftThigh, 15.0f * s);
            Set(pose, kRightThigh, -15.0f * s);
            pose.rootOffset = {0.0f, -0.6f, 0.0f};
            break;
        }
        case State::Drive: {
            const float steer = 6.0f * Wave(t);
            Set(pose, kLeftThigh, -90.0f);
            Set(pose, kRightThigh, -90.0f);
            Set(pose, kLeftShin, 90.0f);
            Set(pose, kRightShin, 90.0f);
            // Steer is added to both rolls with the same sign, so the arms lean the same way
            // together: at 6 degrees they are at -4 and 16.
            Set(pose, kLeftUpperArm, -60.0f, 0.0f, -10.0f + steer);
            Set(pose, kRightUpperArm, -60.0f, 0.0f, 10.0f + steer);
            Set(pose, kLeftForearm, -20.0f);
            Set(pose, kRightForearm, -20.0f);
            pose.rootOffset = {0.0f, -0.45f, 0.0f};
            break;
        }
        // Idle, and any state without a case of its own. The whole body follows one slow wave: the
        // arms open from 6 to 10 degrees as the root rises by a hundredth.
        default: {
            const float breathe = Wave(t);
            Set(pose, kSpine, 2.0f * breathe);
            Set(pose, kHead, -1.5f * breathe);
            Set(pose, kLeftUpperArm, 0.0f, 0.0f, -8.0f - 2.0f * breathe);
            Set(pose, kRightUpperArm, 0.0f, 0.0f, 8.0f + 2.0f * breathe);
            pose.rootOffset = {0.0f, 0.01f * breathe, 0.0f};
            break;
        }
    }
}

}  // namespace qv
