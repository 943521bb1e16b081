#include "game/assets/HumanoidPoser.h"

#include "game/assets/HumanoidPose.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

/// Time scale of the hero's slow-motion final blow.
constexpr float kFinalBlowTimeScale = 0.5f;

bool IsStrike(std::string_view state) {
    return state == "AirKick" || state == "AirKick2" || state == "AirKick3" || state == "AirPunch";
}

// The pose for a state of the hero's or a fighter's controller, or the state itself
// when it is a pose.
std::string_view PoseFor(std::string_view state, const Animator* animator) {
    // The hero's strike in the slow motion of the final blow gets its own finisher.
    if (IsStrike(state) && animator && animator->controller() && animator->controller()->name() == "HeroController" &&
        Time::timeScale() == kFinalBlowTimeScale) {
        return "FinalBlow";
    }
    if (state == "AirKick") return "Kick";
    if (state == "AirKick2") return "Kick2";
    if (state == "AirKick3") return "Kick3";
    if (state == "AirPunch") return "Punch";
    if (state == "Dodge") return "Counter";
    if (state == "Locomotion") {
        if (animator && animator->GetBool("Strafe")) return "Strafe";
        const float magnitude = animator ? animator->GetFloat("InputMagnitude") : 0.0f;
        if (magnitude > 0.3f) return "Run";
        return magnitude < -0.1f ? "Walk" : "Guard";
    }
    if (state == "Grounded") {
        const float forward = animator ? animator->GetFloat("Forward") : 0.0f;
        if (forward > 0.6f) return "Run";
        return forward > 0.05f ? "Walk" : "Idle";
    }
    if (state == "Crouching") return "Crouch";
    if (state == "stand_to_roll") return "Dodge";
    if (state == "DockFly") return "Fly";
    if (state == "Crawling") return "Crawl";
    if (state == "kicking") return "Kick";
    if (state == "KB_MidKO_Back" || state == "dead") return "Death";
    // The garage podium's show-off: the fighter's stance.
    if (state == "Flying@Escape_F") return "Guard";
    return state;
}

}  // namespace

void HumanoidPoser::Play(std::string_view newState) {
    state = std::string(newState);
    m_time = 0.0f;
}

void HumanoidPoser::Awake() {
    const auto& names = HumanoidPose::Joints();
    for (std::size_t i = 0; i < names.size() && i < m_joints.size(); ++i) {
        m_joints[i] = transform()->Find(std::string(names[i]));
        if (!m_joints[i]) {
            // Joints sit below one another; search the whole rig for deeper ones.
            for (Transform* t : {transform()}) {
                std::vector<Transform*> stack{t};
                while (!stack.empty() && !m_joints[i]) {
                    Transform* top = stack.back();
                    stack.pop_back();
                    if (top->gameObject()->name() == names[i]) m_joints[i] = top;
                    for (int c = 0; c < top->childCount(); ++c) stack.push_back(top->GetChild(c));
                }
            }
        }
    }
    m_hips = m_joints[0];
    if (m_hips) m_hipsRest = m_hips->localPosition();
    m_ikMarker = transform()->Find("IKMarker");
}

void HumanoidPoser::LateUpdate() {
    std::string current = state;
    float t = 0.0f;
    const Animator* animator = GetComponent<Animator>();
    AnimatorStateInfo info;
    if (animator) info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.valid) {
        current = std::string(PoseFor(info.name, animator));
        t = info.normalizedTime;
    } else {
        m_time += Time::deltaTime();
        t = normalizedTime();
    }
    Pose pose;
    HumanoidPose::Evaluate(current, t, pose);
    const auto& names = HumanoidPose::Joints();
    for (std::size_t i = 0; i < names.size() && i < m_joints.size(); ++i) {
        if (m_joints[i]) m_joints[i]->SetLocalRotation(pose.Joint(names[i]));
    }
    if (m_hips) m_hips->SetLocalPosition(m_hipsRest + pose.rootOffset);
    if (m_ikMarker) {
        const bool ik = animator && animator->GetIKPositionWeight(AvatarIKGoal::RightHand) > 0.0f;
        m_ikMarker->gameObject()->SetActive(ik);
        if (ik) m_ikMarker->SetPosition(animator->GetIKPosition(AvatarIKGoal::RightHand));
    }
}

}  // namespace qv
