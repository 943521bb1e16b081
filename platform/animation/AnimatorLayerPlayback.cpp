/*
 * Plays one layer by moving a time window: Advance takes a slot from previous to time, and root
 * motion, event marks and looping exit times are read from that window. Play, CrossFade and fired
 * transitions fill the slots through Enter, which starts a new window. A state of -1 marks an
 * empty slot, and a filled m_next is what makes a cross-fade. Slots hold state indices only, so
 * the controller passed in must be the one those indices belong to.
 */
#include "platform/animation/AnimatorLayerPlayback.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {
namespace {

// A hitch can cover several loops of a short clip; its events fire at most this often.
constexpr int kMaxRepeatsPerPass = 8;

// How many marks at `mark + k` lie in the window (from, to], or [from, to] when the
// window includes its start; k runs over 0, 1, 2... when repeating, else k = 0 only.
int CountMarks(double from, double to, double mark, bool repeat, bool includeStart) {
    if (to < from) return 0;
    if (!repeat) {
        const bool afterStart = includeStart ? mark >= from : mark > from;
        return afterStart && mark <= to ? 1 : 0;
    }
    // Solves for k instead of stepping through loops. With from 0.9, to 2.3 and mark 0.25, first
    // is floor(0.65) + 1 = 1 and last is floor(2.05) = 2, so two marks count: 1.25 and 2.25.
    double first = includeStart ? std::ceil(from - mark) : std::floor(from - mark) + 1.0;
    // With the start included, from 0 and mark 1 give k = -1, which would count a mark one loop
    // too early, at 0.
    first = std::max(first, 0.0);
    const double last = std::floor(to - mark);
    if (last < first) return 0;
    return static_cast<int>(std::min(last - first + 1.0, static_cast<double>(kMaxRepeatsPerPass)));
}

}  // namespace

void AnimatorLayerPlayback::Clear() {
    m_current = {};
    m_next = {};
    m_fadeElapsed = 0.0f;
    m_fadeDuration = 0.0f;
}

// Keeps a state whose index fits this controller. Otherwise both slots and the fade are reset
// before the default state is entered; without a default state the layer stays empty.
void AnimatorLayerPlayback::EnsureStarted(const AnimatorController& controller) {
    if (m_current.state >= 0 && m_current.state < controller.stateCount()) return;
    Clear();
    if (controller.defaultState() >= 0) Enter(m_current, controller.defaultState(), 0.0f);
}

// Leaves previous equal to time, so the window has no width until AdvanceSlot runs. The entering
// flag then makes that first window closed at its start, which lets a mark at exactly
// normalizedTime count.
void AnimatorLayerPlayback::Enter(Slot& slot, int state, float normalizedTime) {
    slot.state = state;
    slot.time = slot.previous = normalizedTime;
    slot.entering = true;
    slot.windowIncludesStart = true;
}

void AnimatorLayerPlayback::Play(int state, float normalizedTime) {
    m_next = {};
    m_fadeElapsed = m_fadeDuration = 0.0f;
    Enter(m_current, state, normalizedTime);
}

// Only the incoming state is compared: asking for the current state while no fade runs fades it
// into a fresh start of itself.
void AnimatorLayerPlayback::CrossFade(int state, float duration, float normalizedTimeOffset) {
    if (inTransition() && m_next.state == state) return;
    StartTransition(state, duration, normalizedTimeOffset);
}

void AnimatorLayerPlayback::StartTransition(int state, float duration, float normalizedTimeOffset) {
    if (inTransition()) {
        // Cutting into a fade: carry on from whichever state is mostly showing.
        if (nextWeight() >= 0.5f) m_current = m_next;
        m_next = {};
    }
    // Reset only after nextWeight() was read above, since the weight comes from this clock. For a
    // 0.4 s fade cut at 0.2 s the weight is 0.5, so the incoming state is the one kept.
    m_fadeElapsed = 0.0f;
    // The negated test also sends a NaN duration to the immediate switch. With no current state
    // there is nothing to fade from, so the duration is ignored.
    if (!(duration > 0.0f) || m_current.state < 0) {
        m_fadeDuration = 0.0f;
        Enter(m_current, state, normalizedTimeOffset);
        return;
    }
    m_fadeDuration = duration;
    Enter(m_next, state, normalizedTimeOffset);
}

float AnimatorLayerPlayback::nextWeight() const {
    if (!inTransition()) return 0.0f;
    return m_fadeDuration > 0.0f ? Mathf::Clamp01(m_fadeElapsed / m_fadeDuration) : 1.0f;
}

// Turns seconds into loops: 0.1 s at speed 2 on a 0.5 s clip adds 0.4. The division relies on
// AnimatorState keeping its length above zero.
void AnimatorLayerPlayback::AdvanceSlot(Slot& slot, const AnimatorState& state, float deltaTime) {
    slot.previous = slot.time;
    slot.time += static_cast<double>(deltaTime) * state.speed() / state.length();
    // Must copy entering before it is cleared, or a mark at the entry time would be lost.
    slot.windowIncludesStart = slot.entering;
    slot.entering = false;
}

RootMotionDelta AnimatorLayerPlayback::Advance(const AnimatorController& controller, float deltaTime,
                                               std::vector<AnimatorParameterValue>& values, std::string_view ownerName,
                                               std::vector<FiredEvent>& events) {
    RootMotionDelta motion;
    EnsureStarted(controller);
    if (m_current.state < 0 || !(deltaTime > 0.0f)) return motion;
    // An incoming index the controller does not have drops the fade here, before it is used to
    // look up a state.
    if (inTransition() && m_next.state >= controller.stateCount()) m_next = {};

    const AnimatorState& current = controller.state(m_current.state);
    AdvanceSlot(m_current, current, deltaTime);
    motion = current.rootMotion().Integrate(static_cast<float>(m_current.previous), static_cast<float>(m_current.time),
                                            current.length(), current.loop());
    if (inTransition()) {
        const AnimatorState& next = controller.state(m_next.state);
        AdvanceSlot(m_next, next, deltaTime);
        m_fadeElapsed += deltaTime;
        const RootMotionDelta incoming = next.rootMotion().Integrate(
            static_cast<float>(m_next.previous), static_cast<float>(m_next.time), next.length(), next.loop());
        // Read after the fade clock has moved, so the pass that completes the fade takes its root
        // motion wholly from the incoming state.
        const float w = nextWeight();
        motion.position = Vector3::LerpUnclamped(motion.position, incoming.position, w);
        motion.yaw = Mathf::LerpUnclamped(motion.yaw, incoming.yaw, w);
        GatherEvents(controller, m_next, events);
        if (m_fadeElapsed >= m_fadeDuration) {
            // Copies the whole slot, window included, so TryTransitions below can still test exit
            // times crossed in this very pass.
            m_current = m_next;
            m_next = {};
            m_fadeElapsed = m_fadeDuration = 0.0f;
        }
    } else {
        GatherEvents(controller, m_current, events);
    }
    TryTransitions(controller, values, ownerName);
    return motion;
}

void AnimatorLayerPlayback::GatherEvents(const AnimatorController& controller, const Slot& slot,
                                         std::vector<FiredEvent>& events) const {
    const AnimatorState& state = controller.state(slot.state);
    const auto& stateEvents = state.events();
    // Events are appended in list order, not in order of their marks, and the repeats of one event
    // stand next to each other.
    for (std::size_t i = 0; i < stateEvents.size(); ++i) {
        const int count =
            CountMarks(slot.previous, slot.time, stateEvents[i].normalizedTime, state.loop(), slot.windowIncludesStart);
        for (int k = 0; k < count; ++k) events.push_back({slot.state, static_cast<int>(i)});
    }
}

// A one-shot state compares time alone, while a looping one needs the mark inside the last window.
// With exit time 0.75, a pass from 1.7 to 1.8 crosses 1.75 and counts; the next, from 1.8 to 1.9,
// does not.
bool AnimatorLayerPlayback::ExitTimeReached(const Slot& slot, const AnimatorState& state, float exitTime) {
    if (!state.loop()) return slot.time >= exitTime;
    return CountMarks(slot.previous, slot.time, exitTime, exitTime < 1.0f, slot.windowIncludesStart) > 0;
}

void AnimatorLayerPlayback::TryTransitions(const AnimatorController& controller,
                                           std::vector<AnimatorParameterValue>& values, std::string_view ownerName) {
    for (const auto& t : controller.anyStateTransitions()) {
        const int target = t->destinationState();
        // During a fade the incoming state counts as playing. Otherwise a bool condition that
        // stays true would start the same fade again on each pass.
        const int playing = inTransition() ? m_next.state : m_current.state;
        if (target == playing && !t->canTransitionToSelf) continue;
        if (TryFire(controller, *t, values, ownerName)) return;
    }
    if (inTransition()) return;
    for (const auto& t : controller.state(m_current.state).transitions()) {
        if (TryFire(controller, *t, values, ownerName)) return;
    }
}

bool AnimatorLayerPlayback::TryFire(const AnimatorController& controller, const AnimatorStateTransition& transition,
                                    std::vector<AnimatorParameterValue>& values, std::string_view ownerName) {
    const int target = transition.destinationState();
    if (target < 0 || target >= controller.stateCount()) return false;
    // The exit time is measured on m_current even when an any-state transition cuts into a fade,
    // so the outgoing state's clock decides.
    if (transition.hasExitTime && !ExitTimeReached(m_current, controller.state(m_current.state), transition.exitTime)) {
        return false;
    }
    if (!transition.ConditionsHold(controller, values, ownerName)) return false;
    // Triggers are cleared only once the target, exit time and conditions have passed, so a
    // refused transition leaves them set for a later one.
    transition.ConsumeTriggers(controller, values);
    StartTransition(target, transition.duration, transition.offset);
    return true;
}

AnimatorStateInfo AnimatorLayerPlayback::InfoOf(const Slot& slot, const AnimatorController& controller) {
    AnimatorStateInfo info;
    if (slot.state < 0 || slot.state >= controller.stateCount()) return info;
    const AnimatorState& state = controller.state(slot.state);
    info.valid = true;
    info.name = state.name();
    info.nameHash = state.nameHash();
    info.normalizedTime = static_cast<float>(slot.time);
    info.length = state.length();
    info.loop = state.loop();
    info.speed = state.speed();
    return info;
}

AnimatorStateInfo AnimatorLayerPlayback::CurrentInfo(const AnimatorController& controller) const {
    return InfoOf(m_current, controller);
}

AnimatorStateInfo AnimatorLayerPlayback::NextInfo(const AnimatorController& controller) const {
    return InfoOf(m_next, controller);
}

// A looping state at 2.3 is drawn at 0.3; a one-shot state at 1.7 is held at 1.
float AnimatorLayerPlayback::PoseTime(const Slot& slot, const AnimatorState& state) {
    if (state.loop()) return static_cast<float>(slot.time - std::floor(slot.time));
    return Mathf::Clamp01(static_cast<float>(slot.time));
}

void AnimatorLayerPlayback::EvaluatePose(const AnimatorController& controller, Pose& out) const {
    out.Clear();
    if (m_current.state < 0 || m_current.state >= controller.stateCount()) return;
    const AnimatorState& current = controller.state(m_current.state);
    if (current.pose()) current.pose()(PoseTime(m_current, current), out);
    if (!inTransition() || m_next.state >= controller.stateCount()) return;
    const AnimatorState& next = controller.state(m_next.state);
    Pose incoming;
    if (next.pose()) next.pose()(PoseTime(m_next, next), incoming);
    // out is both the first source and the destination, so Blend has to work in place.
    Pose::Blend(out, incoming, nextWeight(), out);
}

}  // namespace qv
