/*
 * Each LateUpdate picks a pose and a time, has HumanoidPose evaluate them into joint rotations,
 * and writes the result to the rig. RuleFor settles what depends on the names of the animator
 * state and its controller, and runs on a change of either; PoseOf settles what depends on live
 * parameters and the time scale, and runs every frame. Without a valid animator state, `state` and
 * the component's own clock take over. Awake has to come first: it finds the joints and records
 * the hips' rest position that body offsets are added to.
 */
#include "game/assets/HumanoidPoser.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

using State = HumanoidPose::State;
using Kind = HumanoidPoser::Rule::Kind;

/// Time scale of the hero's slow-motion final blow.
constexpr float kFinalBlowTimeScale = 0.5f;

int ParameterId(std::string_view name) { return Animator::StringToHash(name); }

}  // namespace

HumanoidPoser::Rule HumanoidPoser::RuleFor(std::string_view s, std::string_view controllerName) {
    const bool hero = controllerName == "HeroController";
    if (s == "AirKick") return {Kind::Strike, State::Kick, hero};
    if (s == "AirKick2") return {Kind::Strike, State::Kick2, hero};
    if (s == "AirKick3") return {Kind::Strike, State::Kick3, hero};
    if (s == "AirPunch") return {Kind::Strike, State::Punch, hero};
    // Needs its own entry although a pose called Dodge exists: this animator state shows the
    // counter, while stand_to_roll below shows Dodge. Left to the fallback, the name would resolve
    // to the Dodge pose.
    if (s == "Dodge") return {Kind::Fixed, State::Counter};
    if (s == "Locomotion") return {Kind::Locomotion};
    if (s == "Grounded") return {Kind::Grounded};
    if (s == "Crouching") return {Kind::Fixed, State::Crouch};
    if (s == "stand_to_roll") return {Kind::Fixed, State::Dodge};
    if (s == "DockFly") return {Kind::Fixed, State::Fly};
    if (s == "Crawling") return {Kind::Fixed, State::Crawl};
    if (s == "kicking") return {Kind::Fixed, State::Kick};
    if (s == "KB_MidKO_Back" || s == "dead") return {Kind::Fixed, State::Death};
    // The garage podium's show-off: the fighter's stance.
    if (s == "Flying@Escape_F") return {Kind::Fixed, State::Guard};
    // The intro's swimming stand-in: treading water and the crawl both swim.
    if (s == "Swim_Idle" || s == "Swim_Forward") return {Kind::Fixed, State::Swim};
    // Names not listed above are looked up as pose names, so "Idle" or "Jump" needs no entry and
    // an unknown one stands idle.
    return {Kind::Fixed, HumanoidPose::StateOf(s)};
}

HumanoidPose::State HumanoidPoser::PoseOf(const Rule& rule, const Animator* animator) {
    static const int kStrafe = ParameterId("Strafe");
    static const int kInputMagnitude = ParameterId("InputMagnitude");
    static const int kForward = ParameterId("Forward");
    switch (rule.kind) {
        case Kind::Fixed: return rule.pose;
        // The scale has to equal 0.5 exactly; at 0.4 or 1 the strike keeps its ordinary pose.
        case Kind::Strike:
            // The hero's strike in the slow motion of the final blow gets its own finisher.
            return rule.heroStrike && Time::timeScale() == kFinalBlowTimeScale ? State::FinalBlow : rule.pose;
        // Strafing wins over any magnitude. Otherwise 0.5 runs, -0.5 walks, and everything from
        // -0.1 to 0.3 inclusive guards, as does a missing animator, which counts as 0.
        case Kind::Locomotion: {
            if (animator && animator->GetBool(kStrafe)) return State::Strafe;
            const float magnitude = animator ? animator->GetFloat(kInputMagnitude) : 0.0f;
            if (magnitude > 0.3f) return State::Run;
            return magnitude < -0.1f ? State::Walk : State::Guard;
        }
        // Both limits are exclusive: 0.6 still walks and 0.05 still idles.
        case Kind::Grounded: {
            const float forward = animator ? animator->GetFloat(kForward) : 0.0f;
            if (forward > 0.6f) return State::Run;
            return forward > 0.05f ? State::Walk : State::Idle;
        }
    }
    return rule.pose;
}

// Only the text and the clock change here; the pose is looked up in the next LateUpdate that has
// no valid animator state. Playing the current state again restarts it.
void HumanoidPoser::Play(std::string_view newState) {
    state = std::string(newState);
    m_time = 0.0f;
}

// Fills m_joints in the order of Joints(), so an index means the same joint here and in the
// evaluated pose. A joint that is not found stays null and is skipped when writing.
void HumanoidPoser::Awake() {
    const auto& names = HumanoidPose::Joints();
    for (std::size_t i = 0; i < names.size() && i < m_joints.size(); ++i) {
        m_joints[i] = transform()->Find(std::string(names[i]));
        if (!m_joints[i]) {
            // Joints sit below one another; search the whole rig for deeper ones.
            std::vector<Transform*> stack{transform()};
            while (!stack.empty() && !m_joints[i]) {
                Transform* top = stack.back();
                stack.pop_back();
                if (top->gameObject()->name() == names[i]) m_joints[i] = top;
                for (int c = 0; c < top->childCount(); ++c) stack.push_back(top->GetChild(c));
            }
        }
    }
    // The rest position must be read before LateUpdate first moves the hips, or an offset would
    // become part of it.
    m_hips = m_joints[0];
    if (m_hips) m_hipsRest = m_hips->localPosition();
    m_ikMarker = transform()->Find("IKMarker");
}

void HumanoidPoser::LateUpdate() {
    State pose = State::Idle;
    float t = 0.0f;
    const Animator* animator = GetComponent<Animator>();
    AnimatorStateInfo info;
    if (animator) info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.valid) {
        const std::shared_ptr<AnimatorController>& controller = animator->controller();
        // The hash alone is not enough, because two controllers may share a state name: "AirKick"
        // is a hero strike only under HeroController.
        if (controller != m_ruleController || info.nameHash != m_ruleStateHash) {
            m_ruleController = controller;
            m_ruleStateHash = info.nameHash;
            m_rule = RuleFor(info.name, controller ? std::string_view(controller->name()) : std::string_view());
        }
        pose = PoseOf(m_rule, animator);
        t = info.normalizedTime;
    } else {
        // `state` is public and can be assigned without Play. Comparing the text catches that, but
        // the clock then runs on instead of restarting.
        if (state != m_resolvedState) {
            m_resolvedState = state;
            m_statePose = HumanoidPose::StateOf(state);
        }
        pose = m_statePose;
        m_time += Time::deltaTime();
        t = normalizedTime();
    }
    HumanoidPose::Evaluate(pose, t, m_pose);
    // A joint written moves everything below it; one whose rotation stays is left alone.
    for (std::size_t i = 0; i < m_joints.size(); ++i) {
        Transform* joint = m_joints[i];
        if (!joint) continue;
        // The transform keeps the rotation normalised: compare with what it would keep.
        if (m_pose.rotations[i].Normalized() != joint->localRotation()) joint->SetLocalRotation(m_pose.rotations[i]);
    }
    if (m_hips) {
        // The offset is added to the rest position, not to the current one, so it cannot build up
        // from frame to frame.
        const Vector3 position = m_hipsRest + m_pose.rootOffset;
        if (position != m_hips->localPosition()) m_hips->SetLocalPosition(position);
    }
    if (m_ikMarker) {
        const bool ik = animator && animator->GetIKPositionWeight(AvatarIKGoal::RightHand) > 0.0f;
        m_ikMarker->gameObject()->SetActive(ik);
        if (ik) m_ikMarker->SetPosition(animator->GetIKPosition(AvatarIKGoal::RightHand));
    }
}

}  // namespace qv
