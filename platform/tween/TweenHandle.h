#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace qv {

class GameObject;

/// What a tween does when a cycle ends and loops remain.
enum class LoopType {
    Restart,  ///< jump back to the start and play forward again
    Yoyo,     ///< play the next cycle backward, the one after forward, and so on
};

/// Weak handle to a running tween. Every call is safe after the tween has
/// finished, was killed or its target was destroyed: setters then do nothing and
/// the queries read false. Setters return the handle so calls chain:
///   Tween::Move(t, p, 0.8f).SetDelay(0.1f).SetEase(Ease::OutQuad).OnComplete(fn);
class TweenHandle {
public:
    TweenHandle() = default;

    /// Seconds to wait before starting; only before the tween has started.
    TweenHandle SetDelay(float seconds);
    TweenHandle SetEase(Ease ease);
    /// `cycles` plays in all (1 plays once, 0 reads as 1); -1 (any negative) repeats until killed.
    TweenHandle SetLoops(int cycles, LoopType type = LoopType::Restart);
    /// Real time instead of game time, so the tween runs at time scale 0 (menus).
    TweenHandle SetUpdate(bool useUnscaledTime);
    /// Ties the tween to an object: KillAll(object) finds it, and it dies silently
    /// (no callbacks) once the object is destroyed.
    TweenHandle SetTarget(GameObject* target);
    /// Called once when the delay is over, just before the start value is read.
    TweenHandle OnStart(std::function<void()> callback);
    /// Called every frame the tween moves, after the new value is written.
    TweenHandle OnUpdate(std::function<void()> callback);
    /// Called once after the last cycle, with the end value written.
    TweenHandle OnComplete(std::function<void()> callback);

    /// Stops the tween. With `complete` it first jumps to its end value and calls
    /// on-complete; an endless loop ends at the forward end.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    /// Not yet finished or killed.
    bool IsActive() const;
    /// Active and not paused (also while waiting out its delay).
    bool IsPlaying() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenManager;
    TweenHandle(std::uint32_t index, std::uint32_t generation) : m_index(index), m_generation(generation) {}

    std::uint32_t m_index = 0;
    // 0 is never issued, so a default handle reads empty.
    std::uint32_t m_generation = 0;
};

}  // namespace qv
