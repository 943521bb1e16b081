#pragma once
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/Pose.h"
#include "platform/animation/RootMotionProfile.h"

namespace qv {

/// What one layer of an animator is playing, and how it moves on. Each pass with
/// time to spend:
///   1. the current state advances; during a cross-fade the incoming state and
///      the fade clock advance too (both states play);
///   2. events of the state being shown are gathered: the incoming state's during
///      a cross-fade (the outgoing one's are skipped), otherwise the current one's.
///      An event fires when normalised time reaches its mark, once per loop; a
///      mark at the very time a state was entered (0 unless started part-way)
///      fires on the state's first pass;
///   3. root motion of both states is integrated and blended by the fade weight;
///   4. a finished cross-fade hands over to the incoming state;
///   5. transitions are tried, first match wins: any-state ones always (they may
///      cut into a cross-fade), the current state's own only when no cross-fade
///      is running, so triggers set during a fade wait for the state it ends in.
///
/// Exit times: on a looping state an exit time below 1 is tried each loop when
/// normalised time crosses it (a loop whose crossing had the conditions false is
/// missed); 1 or above is tried once, when it is crossed. On a one-shot state the
/// transition is open from its exit time on, so a condition that turns true after
/// the clip ended still leads out.
///
/// A pass with no time (time scale 0, speed 0) changes nothing: no events, no
/// transitions. Play and CrossFade act at once, paused or not.
class AnimatorLayerPlayback {
public:
    /// An event that came due in the last pass, by index into its controller.
    struct FiredEvent {
        int state = -1;
        int eventIndex = -1;
    };

    void Clear();
    /// Enters the controller's default state when nothing is playing.
    void EnsureStarted(const AnimatorController& controller);

    void Play(int state, float normalizedTime);
    /// Cross-fades to `state` over `duration` seconds (0 switches at once).
    /// Asking again for the state already fading in keeps the running fade.
    void CrossFade(int state, float duration, float normalizedTimeOffset);

    /// Runs one pass of `deltaTime` animator seconds (already scaled by game time and
    /// the animator's speed). Adds due events to `events` and returns the root motion.
    RootMotionDelta Advance(const AnimatorController& controller, float deltaTime,
                            std::vector<AnimatorParameterValue>& values, std::string_view ownerName,
                            std::vector<FiredEvent>& events);

    int currentState() const { return m_current.state; }
    int nextState() const { return m_next.state; }
    bool inTransition() const { return m_next.state >= 0; }
    /// Weight of the incoming state during a cross-fade (0 when there is none).
    float nextWeight() const;

    AnimatorStateInfo CurrentInfo(const AnimatorController& controller) const;
    AnimatorStateInfo NextInfo(const AnimatorController& controller) const;
    /// The pose to draw: the current state's, blended towards the incoming one's.
    void EvaluatePose(const AnimatorController& controller, Pose& out) const;

private:
    struct Slot {
        int state = -1;
        double time = 0.0;
        double previous = 0.0;
        // True until the state's first pass with time to spend.
        bool entering = true;
        // Whether the last pass's window included its start (it was the first pass).
        bool windowIncludesStart = true;
    };

    static void Enter(Slot& slot, int state, float normalizedTime);
    static void AdvanceSlot(Slot& slot, const AnimatorState& state, float deltaTime);
    static AnimatorStateInfo InfoOf(const Slot& slot, const AnimatorController& controller);
    static float PoseTime(const Slot& slot, const AnimatorState& state);
    static bool ExitTimeReached(const Slot& slot, const AnimatorState& state, float exitTime);

    void GatherEvents(const AnimatorController& controller, const Slot& slot, std::vector<FiredEvent>& events) const;
    void TryTransitions(const AnimatorController& controller, std::vector<AnimatorParameterValue>& values,
                        std::string_view ownerName);
    bool TryFire(const AnimatorController& controller, const AnimatorStateTransition& transition,
                 std::vector<AnimatorParameterValue>& values, std::string_view ownerName);
    void StartTransition(int state, float duration, float normalizedTimeOffset);

    Slot m_current;
    Slot m_next;
    float m_fadeElapsed = 0.0f;
    float m_fadeDuration = 0.0f;
};

}  // namespace qv
