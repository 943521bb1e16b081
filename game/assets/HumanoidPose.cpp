#include "game/assets/HumanoidPose.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr float kPi = 3.14159265f;

float Wave(float t, float phase = 0.0f) { return std::sin((t + phase) * 2.0f * kPi); }
// 0 -> 1 -> 0 over a one-shot's time.
float Bump(float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * kPi); }
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Set(Pose& pose, std::string_view joint, float pitch, float yaw = 0.0f, float roll = 0.0f) {
    pose.SetJoint(joint, Quaternion::Euler(pitch, yaw, roll));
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
void Stride(Pose& pose, float s, const StrideAngles& a) {
    Set(pose, "LeftThigh", a.thigh * s);
    Set(pose, "RightThigh", -a.thigh * s);
    Set(pose, "LeftShin", a.shinFold * std::max(0.0f, -s) + a.shinRest);
    Set(pose, "RightShin", a.shinFold * std::max(0.0f, s) + a.shinRest);
    Set(pose, "LeftUpperArm", -a.arm * s, 0.0f, -a.armOut);
    Set(pose, "RightUpperArm", a.arm * s, 0.0f, a.armOut);
    Set(pose, "LeftForearm", -a.forearm);
    Set(pose, "RightForearm", -a.forearm);
}

bool OneShot(std::string_view state) {
    return state == "Jump" || state == "Punch" || state == "Kick" || state == "Dodge" || state == "Hit" ||
           state == "Death" || state == "Kick2" || state == "Kick3" || state == "Counter" || state == "FinalBlow";
}

}  // namespace

const std::vector<std::string_view>& HumanoidPose::Joints() {
    static const std::vector<std::string_view> joints = {"Hips",        "Spine",         "Head",         "LeftUpperArm",
                                                         "LeftForearm", "RightUpperArm", "RightForearm", "LeftThigh",
                                                         "LeftShin",    "RightThigh",    "RightShin",    "Cape"};
    return joints;
}

const std::vector<std::string_view>& HumanoidPose::States() {
    static const std::vector<std::string_view> states = {
        "Idle", "Run",   "Jump", "Swing",  "Crawl",    "Fly",   "Punch", "Kick",    "Dodge",     "Hit",   "Death",
        "Swim", "Drive", "Walk", "Crouch", "Airborne", "Kick2", "Kick3", "Counter", "FinalBlow", "Guard", "Strafe"};
    return states;
}

void HumanoidPose::Evaluate(std::string_view state, float normalizedTime, Pose& pose) {
    pose.Clear();
    float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    t = OneShot(state) ? std::clamp(t, 0.0f, 1.0f) : t - std::floor(t);
    // Arms hang a little away from the body unless a state says otherwise.
    Set(pose, "LeftUpperArm", 0.0f, 0.0f, -8.0f);
    Set(pose, "RightUpperArm", 0.0f, 0.0f, 8.0f);
    Set(pose, "Cape", 8.0f);
    if (state == "Run") {
        const float s = Wave(t);
        Stride(pose, s, {40.0f, 45.0f, 10.0f, 35.0f, 10.0f, 50.0f});
        Set(pose, "Spine", 12.0f);
        Set(pose, "Cape", 35.0f + 8.0f * Wave(t * 2.0f));
        pose.rootOffset = {0.0f, 0.06f * std::fabs(s), 0.0f};
    } else if (state == "Walk") {
        const float s = Wave(t);
        Stride(pose, s, {22.0f, 25.0f, 5.0f, 18.0f, 8.0f, 20.0f});
        Set(pose, "Cape", 14.0f + 4.0f * Wave(t * 2.0f));
        pose.rootOffset = {0.0f, 0.025f * std::fabs(s), 0.0f};
    } else if (state == "Crouch") {
        const float s = Wave(t);
        Set(pose, "Spine", 25.0f);
        Set(pose, "LeftThigh", -70.0f + 10.0f * s);
        Set(pose, "RightThigh", -70.0f - 10.0f * s);
        Set(pose, "LeftShin", 95.0f);
        Set(pose, "RightShin", 95.0f);
        Set(pose, "LeftUpperArm", -30.0f, 0.0f, -15.0f);
        Set(pose, "RightUpperArm", -30.0f, 0.0f, 15.0f);
        Set(pose, "Cape", 20.0f);
        pose.rootOffset = {0.0f, -0.4f, 0.0f};
    } else if (state == "Airborne") {
        const float s = Wave(t);
        Set(pose, "LeftThigh", -45.0f + 5.0f * s);
        Set(pose, "RightThigh", -20.0f - 5.0f * s);
        Set(pose, "LeftShin", 70.0f);
        Set(pose, "RightShin", 40.0f);
        Set(pose, "LeftUpperArm", -120.0f, 0.0f, -25.0f);
        Set(pose, "RightUpperArm", -60.0f, 0.0f, 30.0f);
        Set(pose, "Cape", 50.0f + 10.0f * Wave(t * 3.0f));
    } else if (state == "Jump") {
        const float tuck = Bump(t);
        Set(pose, "LeftThigh", -60.0f * tuck);
        Set(pose, "RightThigh", -50.0f * tuck);
        Set(pose, "LeftShin", 80.0f * tuck);
        Set(pose, "RightShin", 70.0f * tuck);
        Set(pose, "LeftUpperArm", -150.0f * tuck, 0.0f, -20.0f);
        Set(pose, "RightUpperArm", -150.0f * tuck, 0.0f, 20.0f);
        Set(pose, "Cape", 8.0f + 30.0f * tuck);
        pose.rootOffset = {0.0f, 1.2f * tuck, 0.0f};
    } else if (state == "Swing") {
        const float s = Wave(t);
        Set(pose, "RightUpperArm", -170.0f, 0.0f, 10.0f);
        Set(pose, "LeftUpperArm", -20.0f + 20.0f * s, 0.0f, -30.0f);
        Set(pose, "LeftThigh", 25.0f * s - 10.0f);
        Set(pose, "RightThigh", -25.0f * s - 10.0f);
        Set(pose, "LeftShin", 30.0f);
        Set(pose, "RightShin", 30.0f);
        Set(pose, "Cape", 40.0f + 20.0f * s);
    } else if (state == "Crawl") {
        const float s = Wave(t);
        Set(pose, "Spine", 70.0f);
        Set(pose, "Head", -55.0f);
        Set(pose, "LeftUpperArm", -80.0f + 25.0f * s, 0.0f, -15.0f);
        Set(pose, "RightUpperArm", -80.0f - 25.0f * s, 0.0f, 15.0f);
        Set(pose, "LeftThigh", -60.0f - 20.0f * s);
        Set(pose, "RightThigh", -60.0f + 20.0f * s);
        Set(pose, "LeftShin", 70.0f);
        Set(pose, "RightShin", 70.0f);
        pose.rootOffset = {0.0f, -0.45f, 0.0f};
    } else if (state == "Fly") {
        const float s = Wave(t);
        Set(pose, "Hips", 75.0f);
        Set(pose, "Head", -60.0f);
        Set(pose, "RightUpperArm", -170.0f, 0.0f, 5.0f);
        Set(pose, "LeftUpperArm", 10.0f, 0.0f, -12.0f);
        Set(pose, "LeftThigh", 4.0f * s);
        Set(pose, "RightThigh", -4.0f * s);
        // The body lies along the flight, so the cape streams out behind it over the
        // legs, lifted a little off the back and fluttering.
        Set(pose, "Cape", 12.0f + 5.0f * Wave(t * 4.0f));
        pose.rootOffset = {0.0f, 0.8f + 0.1f * s, 0.0f};
    } else if (state == "Punch") {
        const float hit = Bump(t);
        Set(pose, "Spine", 0.0f, -30.0f * hit);
        Set(pose, "RightUpperArm", -85.0f * hit, 0.0f, 10.0f);
        Set(pose, "RightForearm", -90.0f * (1.0f - hit));
        Set(pose, "LeftUpperArm", -60.0f, 0.0f, -15.0f);
        Set(pose, "LeftForearm", -110.0f);
        Set(pose, "LeftThigh", -15.0f);
        Set(pose, "RightThigh", 15.0f);
    } else if (state == "Kick") {
        const float hit = Bump(t);
        Set(pose, "RightThigh", -95.0f * hit);
        Set(pose, "RightShin", 60.0f * (1.0f - hit));
        Set(pose, "Spine", -15.0f * hit);
        Set(pose, "LeftUpperArm", -40.0f, 0.0f, -30.0f);
        Set(pose, "RightUpperArm", 20.0f, 0.0f, 30.0f);
    } else if (state == "Dodge") {
        const float roll = Ease(t) * 360.0f;
        Set(pose, "Hips", roll);
        Set(pose, "LeftThigh", -90.0f * Bump(t));
        Set(pose, "RightThigh", -90.0f * Bump(t));
        Set(pose, "LeftShin", 100.0f * Bump(t));
        Set(pose, "RightShin", 100.0f * Bump(t));
        pose.rootOffset = {0.0f, -0.5f * Bump(t), 0.0f};
    } else if (state == "Hit") {
        const float jolt = Bump(t);
        Set(pose, "Spine", -25.0f * jolt);
        Set(pose, "Head", -20.0f * jolt);
        Set(pose, "LeftUpperArm", -30.0f * jolt, 0.0f, -40.0f * jolt);
        Set(pose, "RightUpperArm", -30.0f * jolt, 0.0f, 40.0f * jolt);
    } else if (state == "Death") {
        const float fall = Ease(t);
        Set(pose, "Hips", -85.0f * fall);
        Set(pose, "LeftUpperArm", -30.0f * fall, 0.0f, -70.0f * fall);
        Set(pose, "RightUpperArm", -30.0f * fall, 0.0f, 70.0f * fall);
        Set(pose, "LeftThigh", 10.0f * fall);
        pose.rootOffset = {0.0f, -0.75f * fall, 0.0f};
    } else if (state == "Kick2") {
        // Roundhouse: the leg swings out and round at hip height.
        const float hit = Bump(t);
        Set(pose, "Spine", 0.0f, 35.0f * hit, -15.0f * hit);
        Set(pose, "RightThigh", -80.0f * hit, 0.0f, 55.0f * hit);
        Set(pose, "RightShin", 70.0f * (1.0f - hit));
        Set(pose, "LeftShin", 15.0f * hit);
        Set(pose, "LeftUpperArm", -50.0f, 0.0f, -25.0f);
        Set(pose, "LeftForearm", -100.0f);
        Set(pose, "RightUpperArm", -20.0f, 0.0f, 40.0f * hit);
        pose.rootOffset = {0.0f, 0.1f * hit, 0.0f};
    } else if (state == "Kick3") {
        // Spinning back kick: a full turn with the leg thrust out behind at the middle.
        const float turn = Ease(t) * 360.0f;
        const float hit = Bump(t);
        Set(pose, "Hips", 0.0f, turn);
        Set(pose, "Spine", 20.0f * hit);
        Set(pose, "LeftThigh", 70.0f * hit);
        Set(pose, "LeftShin", 20.0f * (1.0f - hit));
        Set(pose, "RightShin", 20.0f * hit);
        Set(pose, "LeftUpperArm", -40.0f, 0.0f, -50.0f * hit);
        Set(pose, "RightUpperArm", -40.0f, 0.0f, 50.0f * hit);
        pose.rootOffset = {0.0f, 0.25f * hit, 0.0f};
    } else if (state == "Counter") {
        // Duck under the incoming punch, slip aside and come up with the elbow.
        const float duck = Bump(std::min(t * 1.6f, 1.0f));
        const float rise = Ease((t - 0.5f) * 2.0f);
        Set(pose, "Spine", 35.0f * duck - 10.0f * rise, -40.0f * duck + 30.0f * rise);
        Set(pose, "Head", -15.0f * duck);
        Set(pose, "LeftThigh", -50.0f * duck);
        Set(pose, "RightThigh", -30.0f * duck);
        Set(pose, "LeftShin", 70.0f * duck);
        Set(pose, "RightShin", 50.0f * duck);
        Set(pose, "LeftUpperArm", -70.0f, 0.0f, -20.0f);
        Set(pose, "LeftForearm", -120.0f);
        Set(pose, "RightUpperArm", -100.0f * rise, 0.0f, 60.0f * rise);
        Set(pose, "RightForearm", -130.0f * rise);
        pose.rootOffset = {0.0f, -0.35f * duck, 0.0f};
    } else if (state == "FinalBlow") {
        // A leap with both fists raised, brought down together at the impact.
        const float up = Bump(t);
        const float smash = Ease((t - 0.45f) * 3.0f);
        Set(pose, "Spine", -15.0f * up + 40.0f * smash);
        Set(pose, "LeftUpperArm", -170.0f + 130.0f * smash, 0.0f, -10.0f);
        Set(pose, "RightUpperArm", -170.0f + 130.0f * smash, 0.0f, 10.0f);
        Set(pose, "LeftForearm", -30.0f * (1.0f - smash));
        Set(pose, "RightForearm", -30.0f * (1.0f - smash));
        Set(pose, "LeftThigh", -60.0f * up);
        Set(pose, "RightThigh", -40.0f * up);
        Set(pose, "LeftShin", 90.0f * up);
        Set(pose, "RightShin", 70.0f * up);
        Set(pose, "Cape", 8.0f + 50.0f * up);
        pose.rootOffset = {0.0f, 0.9f * up, 0.0f};
    } else if (state == "Guard") {
        // A fighter's stance: fists up, knees bent, bobbing on the balls of the feet.
        const float bob = Wave(t * 2.0f);
        Set(pose, "Spine", 10.0f, -15.0f);
        Set(pose, "LeftUpperArm", -70.0f, 0.0f, -20.0f);
        Set(pose, "RightUpperArm", -55.0f, 0.0f, 25.0f);
        Set(pose, "LeftForearm", -110.0f);
        Set(pose, "RightForearm", -120.0f);
        Set(pose, "LeftThigh", -20.0f + 3.0f * bob);
        Set(pose, "RightThigh", 5.0f - 3.0f * bob);
        Set(pose, "LeftShin", 25.0f);
        Set(pose, "RightShin", 20.0f);
        pose.rootOffset = {0.0f, -0.06f + 0.02f * bob, 0.0f};
    } else if (state == "Strafe") {
        // Side steps with the guard up.
        const float s = Wave(t);
        Set(pose, "Spine", 10.0f, -15.0f);
        Set(pose, "LeftUpperArm", -70.0f, 0.0f, -20.0f);
        Set(pose, "RightUpperArm", -55.0f, 0.0f, 25.0f);
        Set(pose, "LeftForearm", -110.0f);
        Set(pose, "RightForearm", -120.0f);
        Set(pose, "LeftThigh", -15.0f, 0.0f, -18.0f * std::max(0.0f, s));
        Set(pose, "RightThigh", -15.0f, 0.0f, 18.0f * std::max(0.0f, -s));
        Set(pose, "LeftShin", 25.0f);
        Set(pose, "RightShin", 25.0f);
        pose.rootOffset = {0.0f, -0.05f + 0.03f * std::fabs(s), 0.0f};
    } else if (state == "Swim") {
        const float s = Wave(t);
        Set(pose, "Hips", 80.0f);
        Set(pose, "Head", -50.0f);
        Set(pose, "LeftUpperArm", -180.0f * t, 0.0f, -15.0f);
        Set(pose, "RightUpperArm", -180.0f * std::fmod(t + 0.5f, 1.0f), 0.0f, 15.0f);
        Set(pose, "LeftThigh", 15.0f * s);
        Set(pose, "RightThigh", -15.0f * s);
        pose.rootOffset = {0.0f, -0.6f, 0.0f};
    } else if (state == "Drive") {
        const float steer = 6.0f * Wave(t);
        Set(pose, "LeftThigh", -90.0f);
        Set(pose, "RightThigh", -90.0f);
        Set(pose, "LeftShin", 90.0f);
        Set(pose, "RightShin", 90.0f);
        Set(pose, "LeftUpperArm", -60.0f, 0.0f, -10.0f + steer);
        Set(pose, "RightUpperArm", -60.0f, 0.0f, 10.0f + steer);
        Set(pose, "LeftForearm", -20.0f);
        Set(pose, "RightForearm", -20.0f);
        pose.rootOffset = {0.0f, -0.45f, 0.0f};
    } else {
        const float breathe = Wave(t);
        Set(pose, "Spine", 2.0f * breathe);
        Set(pose, "Head", -1.5f * breathe);
        Set(pose, "LeftUpperArm", 0.0f, 0.0f, -8.0f - 2.0f * breathe);
        Set(pose, "RightUpperArm", 0.0f, 0.0f, 8.0f + 2.0f * breathe);
        pose.rootOffset = {0.0f, 0.01f * breathe, 0.0f};
    }
}

}  // namespace qv
