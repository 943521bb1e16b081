/*
 * Looks the tween up in TweenManager on each call, by index and generation, and works on the entry
 * found. A handle holds no tween state of its own, so copies of it all steer the same tween, and
 * the one a setter returns is as good as the first. Settings apply from the next time the manager
 * reads them.
 */
#include "platform/tween/TweenHandle.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/tween/TweenManager.h"

namespace qv {

TweenHandle TweenHandle::SetDelay(float seconds) {
    auto* e = TweenManager::Get().Find(*this);
    // Once started, the delay has been used up and the start value may have been read, so a new
    // delay is ignored.
    if (!e || e->started) return *this;
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        Log::Warning("Tween delay of " + std::to_string(seconds) + " s is not a length of time; starting at once");
        seconds = 0.0f;
    }
    e->delay = seconds;
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) {
    // May be changed in mid-run; the value then jumps to the new curve at the same progress.
    if (auto* e = TweenManager::Get().Find(*this)) e->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int cycles, LoopType type) {
    if (auto* e = TweenManager::Get().Find(*this)) {
        // Stores either -1 or a count of at least 1, which the manager's last-cycle test relies
        // on.
        e->loops = cycles < 0 ? -1 : (cycles == 0 ? 1 : cycles);
        e->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool useUnscaledTime) {
    if (auto* e = TweenManager::Get().Find(*this)) e->useUnscaledTime = useUnscaledTime;
    return *this;
}

TweenHandle TweenHandle::SetTarget(GameObject* target) {
    if (auto* e = TweenManager::Get().Find(*this)) {
        // The flag is kept apart from the reference so that a destroyed target can be told from
        // none at all. Passing null unties the tween, but leaves the owner of a transform tween in
        // place.
        e->hasTarget = target != nullptr;
        e->target = target;
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) {
    if (auto* e = TweenManager::Get().Find(*this)) e->onStart = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto* e = TweenManager::Get().Find(*this)) e->onUpdate = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* e = TweenManager::Get().Find(*this)) e->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    // The lookup comes first because the index alone could name a later tween in the same slot.
    if (TweenManager::Get().Find(*this)) TweenManager::Get().Kill(m_index, complete);
}

void TweenHandle::Pause() {
    if (auto* e = TweenManager::Get().Find(*this)) e->paused = true;
}

void TweenHandle::Play() {
    if (auto* e = TweenManager::Get().Find(*this)) e->paused = false;
}

bool TweenHandle::IsActive() const { return TweenManager::Get().Find(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const auto* e = TweenManager::Get().Find(*this);
    return e && !e->paused;
}

}  // namespace qv
