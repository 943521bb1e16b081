/*
 * Owns the running tweens in reusable slots and advances them once per tween pass: wait out the
 * delay, start, write eased progress, then finish or loop. Callbacks may add or kill tweens at any
 * point, so a dead tween is only marked, and its entry is freed by Sweep once m_busy is back to 0.
 * Entries are allocated one by one, so references to them survive growth of the slot list. Track
 * calls and callbacks go through Guarded, so an exception ends one tween and not the pass.
 */
#include "platform/tween/TweenManager.h"

#include <exception>
#include <utility>

#include "platform/core/GameObject.h"

namespace qv {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

TweenHandle TweenManager::Add(std::unique_ptr<TweenTrack> track, float duration, GameObject* owner) {
    // Joins the engine's systems with the first tween, and only once.
    if (!m_registered) {
        Engine::Get().AddSystem(this);
        m_registered = true;
    }
    std::uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    // Skips 0 on wrap-around, as 0 marks an empty handle. With the step in Release, a slot's first
    // tween gets 1, its release makes that 2 and its next tween gets 3.
    if (++slot.generation == 0) slot.generation = 1;
    slot.entry = std::make_unique<Entry>();
    Entry& e = *slot.entry;
    e.track = std::move(track);
    e.duration = duration;
    // A tween made by a callback during the pass may land in a slot the loop has yet to reach; the
    // mark holds it back until the next pass.
    e.fresh = m_inPass;
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    return TweenHandle(index, slot.generation);
}

TweenManager::Entry* TweenManager::Find(const TweenHandle& handle) const {
    if (handle.m_index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[handle.m_index];
    // A tween marked dead but not yet swept counts as gone already.
    if (slot.generation != handle.m_generation || !slot.entry || !slot.entry->alive) return nullptr;
    return slot.entry.get();
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const Slot& s : m_slots) {
        if (s.entry && s.entry->alive) ++n;
    }
    return n;
}

void TweenManager::KillAll(const GameObject* target, bool complete) {
    if (!target) return;
    // Fetches each entry anew, since Kill may run callbacks that grow the list and may sweep slots
    // empty.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Entry* e = m_slots[i].entry.get();
        if (!e || !e->alive) continue;
        if ((e->hasOwner && e->owner.Get() == target) || (e->hasTarget && e->target.Get() == target)) {
            Kill(static_cast<std::uint32_t>(i), complete);
        }
    }
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    Entry* e = m_slots[index].entry.get();
    if (!e || !e->alive) return;
    // Holds off sweeping while callbacks run, so a nested Kill can't free the entry in use here.
    ++m_busy;
    // A tween still in its delay is started first, on-start included, because it has no start
    // value to work from yet.
    if (complete && TargetsAlive(*e) && (e->started || Start(*e))) {
        Finish(*e);
        // The on-update call in Finish may have killed the tween; on-complete is then left out.
        if (e->alive) {
            e->alive = false;
            Call(*e, &Entry::onComplete, "on-complete");
        }
    }
    e->alive = false;
    --m_busy;
    // Outside the pass nobody walks the slots, so dead tweens can go now.
    if (m_busy == 0) Sweep();
}

void TweenManager::OnTweens(float dt, float unscaledDt) {
    m_inPass = true;
    ++m_busy;
    // Index loop over the slots that existed when the pass began: callbacks may add tweens.
    const std::size_t count = m_slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = m_slots[i].entry.get();
        if (!e || !e->alive || e->fresh) continue;
        Advance(*e, e->useUnscaledTime ? unscaledDt : dt);
    }
    m_inPass = false;
    if (--m_busy == 0) Sweep();
}

// Drops every tween without callbacks. If called from inside a callback, the entries stay until
// the running pass or Kill sweeps them.
void TweenManager::OnReset() {
    for (Slot& s : m_slots) {
        if (s.entry) s.entry->alive = false;
    }
    if (m_busy == 0) Sweep();
}

void TweenManager::Sweep() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        Entry* e = m_slots[i].entry.get();
        if (!e) continue;
        if (!e->alive) {
            Release(static_cast<std::uint32_t>(i));
        } else {
            e->fresh = false;
        }
    }
}

void TweenManager::Release(std::uint32_t index) {
    Slot& slot = m_slots[index];
    slot.entry.reset();
    // A new generation at once, so handles to the old tween never see the slot's next tween.
    if (++slot.generation == 0) slot.generation = 1;
    m_freeSlots.push_back(index);
}

void TweenManager::Advance(Entry& e, double dt) {
    if (e.paused) return;
    // Checked before the time step, so tweens of destroyed objects go even while game time stands
    // still.
    if (!TargetsAlive(e)) {
        e.alive = false;
        return;
    }
    if (!(dt > 0.0)) return;

    double t = dt;
    if (!e.started) {
        const double left = e.delay - e.delayElapsed;
        if (t < left) {
            e.delayElapsed += t;
            return;
        }
        // Time beyond the delay goes into the movement: with 0.01 s left and a frame of 0.02 s,
        // the tween starts 0.01 s in.
        t -= left;
        e.delayElapsed = e.delay;
        if (!Start(e)) return;
    }

    e.elapsed += t;
    // A long frame may end several cycles. With a duration of 0.5, endless loops and 1.2 s
    // elapsed, two cycles are counted and 0.2 s stays, which is progress 0.4.
    while (e.elapsed >= e.duration) {
        const bool lastCycle = e.loops >= 0 && e.finishedCycles + 1 >= e.loops;
        if (lastCycle) {
            Finish(e);
            // Dead before on-complete runs, so a Kill from inside it changes nothing.
            if (e.alive) {
                e.alive = false;
                Call(e, &Entry::onComplete, "on-complete");
            }
            return;
        }
        ++e.finishedCycles;
        if (e.duration <= 0.0f) {
            // An endless loop of zero length: one cycle a frame, never a spin.
            e.elapsed = 0.0;
            break;
        }
        e.elapsed -= e.duration;
    }
    const bool forward = !(e.loopType == LoopType::Yoyo && e.finishedCycles % 2 == 1);
    // The test avoids 0 / 0 for a looping tween of zero length, which shows the end of its cycle
    // instead.
    const float progress = e.duration > 0.0f ? static_cast<float>(e.elapsed / e.duration) : 1.0f;
    WriteProgress(e, progress, forward);
    if (e.alive) Call(e, &Entry::onUpdate, "on-update");
}

bool TweenManager::Start(Entry& e) {
    // Set before on-start runs, so a completing Kill from inside that callback doesn't start the
    // tween again.
    e.started = true;
    if (!Call(e, &Entry::onStart, "on-start")) return false;
    // On-start may have destroyed the object whose value Begin is about to read.
    if (!TargetsAlive(e)) {
        e.alive = false;
        return false;
    }
    return Guarded(e, "start", [&e] { e.track->Begin(); });
}

void TweenManager::WriteProgress(Entry& e, float progress, bool forward) {
    if (!TargetsAlive(e)) {
        e.alive = false;
        return;
    }
    // A backward cycle retraces the same curve: InQuad at progress 0.25 is evaluated at 0.75 and
    // gives 0.5625.
    const float eased = forward ? Easing::Evaluate(e.ease, progress) : Easing::Evaluate(e.ease, 1.0f - progress);
    Guarded(e, "update", [&e, eased] { e.track->Apply(eased); });
}

void TweenManager::Finish(Entry& e) {
    if (!TargetsAlive(e)) {
        e.alive = false;
        return;
    }
    // Written without the easing function, so the last value carries no rounding from the curve.
    const float end = FinalCycleForward(e) ? 1.0f : 0.0f;
    if (!Guarded(e, "update", [&e, end] { e.track->Apply(end); })) return;
    Call(e, &Entry::onUpdate, "on-update");
}

bool TweenManager::FinalCycleForward(const Entry& e) const {
    if (e.loopType != LoopType::Yoyo || e.loops < 0) return true;
    // Yoyo with 2 cycles ends back at the start, with 3 at the far end.
    return (e.loops - 1) % 2 == 0;
}

// A reference that was set and now reads empty means a destroyed object; one never set doesn't
// count.
bool TweenManager::TargetsAlive(const Entry& e) const { return (!e.hasOwner || e.owner) && (!e.hasTarget || e.target); }

bool TweenManager::Call(Entry& e, std::function<void()> Entry::*callback, const char* what) {
    if (!(e.*callback)) return e.alive;
    // Moved out while it runs: the callback may install a new one through its handle.
    std::function<void()> fn = std::move(e.*callback);
    // A moved-from std::function has an unspecified state, so it is emptied for the test below.
    // The callback then goes back, as on-update is needed again next frame, unless a new one was
    // installed.
    e.*callback = nullptr;
    const bool ok = Guarded(e, what, fn);
    if (!(e.*callback)) e.*callback = std::move(fn);
    return ok && e.alive;
}

bool TweenManager::Guarded(Entry& e, const char* what, const std::function<void()>& body) {
    try {
        body();
        // The body may have killed its own tween, so success alone doesn't mean the caller may go
        // on.
        return e.alive;
    } catch (const std::exception& ex) {
        Engine::Get().ReportError(nullptr, std::string("tween ") + what + " of " + Describe(e), ex.what());
    } catch (...) {
        Engine::Get().ReportError(nullptr, std::string("tween ") + what + " of " + Describe(e), "unknown exception");
    }
    e.alive = false;
    return false;
}

// Names the owner first, then the target, for error reports; a tween with neither is "a value".
std::string TweenManager::Describe(const Entry& e) const {
    if (const GameObject* o = e.owner.Get()) return "'" + o->name() + "'";
    if (const GameObject* o = e.target.Get()) return "'" + o->name() + "'";
    return "a value";
}

}  // namespace qv
