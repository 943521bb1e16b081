#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTrack.h"

namespace qv {

/// Runs every tween in the tween pass of the frame (after routines, before the
/// animation pass). It joins the frame loop when the first tween is made and
/// drops every tween on Engine::Reset.
///
/// Per tween and frame: a destroyed target kills it silently; a paused tween and
/// a frame with no time for it (a scaled tween at time scale 0) change nothing;
/// otherwise the delay runs out, then on-start fires and the start value is read,
/// then the value is written and on-update fires, and after the last cycle
/// on-complete. Leftover time carries over from the delay into the first cycle
/// and from one cycle into the next. Tweens made during the pass start moving
/// next frame. A callback that throws is reported and its tween is killed.
class TweenManager final : public EngineSystem {
public:
    static TweenManager& Get();

    /// Starts a tween over `track`. `owner` is the object whose transform the
    /// track writes (nullptr for value tweens): its death kills the tween.
    TweenHandle Add(std::unique_ptr<TweenTrack> track, float duration, GameObject* owner);
    /// Kills every tween whose owner or target is `target`.
    void KillAll(const GameObject* target, bool complete);
    std::size_t ActiveCount() const;

    void OnTweens(float dt, float unscaledDt) override;
    void OnReset() override;

private:
    friend class TweenHandle;

    struct Entry {
        std::unique_ptr<TweenTrack> track;
        float duration = 0.0f;
        float delay = 0.0f;
        Ease ease = Ease::Linear;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        bool useUnscaledTime = false;
        bool paused = false;
        bool started = false;
        bool alive = true;
        // Made during the current pass; it waits for the next one.
        bool fresh = false;
        bool hasOwner = false;
        bool hasTarget = false;
        Ref<GameObject> owner;
        Ref<GameObject> target;
        double delayElapsed = 0.0;
        double elapsed = 0.0;
        int finishedCycles = 0;
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };
    struct Slot {
        std::unique_ptr<Entry> entry;
        std::uint32_t generation = 0;
    };

    TweenManager() = default;

    Entry* Find(const TweenHandle& handle) const;
    void Kill(std::uint32_t index, bool complete);
    void Advance(Entry& e, double dt);
    bool Start(Entry& e);
    void WriteProgress(Entry& e, float progress, bool forward);
    void Finish(Entry& e);
    bool TargetsAlive(const Entry& e) const;
    bool FinalCycleForward(const Entry& e) const;
    bool Call(Entry& e, std::function<void()> Entry::*callback, const char* what);
    bool Guarded(Entry& e, const char* what, const std::function<void()>& body);
    std::string Describe(const Entry& e) const;
    void Release(std::uint32_t index);
    void Sweep();

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    bool m_registered = false;
    bool m_inPass = false;
    // Above 0 while callbacks may run; dead tweens stay in their slots until it is 0 again.
    int m_busy = 0;
};

}  // namespace qv
