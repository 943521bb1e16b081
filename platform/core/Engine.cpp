/*
 * Drives the game frame by frame and owns the scenes, and through them the objects and their
 * components. Tick moves the clock, then runs starts, fixed steps, hooks, delayed calls, routines
 * and systems in a fixed order, and leaves destruction and scene loads to the end of the frame.
 * Hooks can change the world while it is being walked, so lists are walked by index or id, removed
 * entries are blanked first and erased later, and Refs tell whether an object survived a call. New
 * objects made inside a batch are woken together when the outermost batch closes.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/input/ControlHints.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Async loads climb this much per real frame, whatever the time scale.
constexpr float kAsyncProgressPerFrame = 0.3f;
// At most this many fixed steps in one frame, so a long hitch cannot spiral.
constexpr int kMaxFixedStepsPerFrame = 16;

const char* HookName(std::uint32_t bit) {
    switch (bit) {
        case kHookUpdate: return "Update";
        case kHookFixedUpdate: return "FixedUpdate";
        case kHookLateUpdate: return "LateUpdate";
        case kHookOnGUI: return "OnGUI";
        case kHookAnimatorMove: return "OnAnimatorMove";
        default: return "OnAnimatorIK";
    }
}

std::string Describe(const Component* c) {
    // A component without an object has no name to ask for, since name() goes through the object.
    if (!c || !c->gameObject()) return "(gone)";
    return "'" + c->name() + "' (" + std::string(c->TypeName()) + ")";
}

}  // namespace

namespace {
// Outlives the engine itself (constant-initialised, nothing to destroy), so a
// destructor that runs at the very end can still ask.
constinit bool g_engineGone = false;
}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

bool Engine::Alive() { return !g_engineGone; }

Engine::Engine() = default;

Engine::~Engine() {
    // The program is ending with objects still alive. They go first, while the
    // lists their destructors leave are whole; no hook runs, since the systems and
    // services a hook would call may already be gone.
    ReleaseEverything(Teardown::MemoryOnly);
    // Set only after the release, so that components destroyed by it still find the engine alive
    // and sign out through OnComponentGone. Those destroyed later skip that call.
    g_engineGone = true;
}

void Engine::Reset() {
    Engine& e = Get();
    // The world goes first, while the clock still has its old values for the hooks that run.
    // Registered systems and scene builders survive a reset; the systems are only told to start
    // over.
    e.ClearAll();
    std::erase(e.m_systems, nullptr);
    for (EngineSystem* s : e.m_systems) s->OnReset();
    Time::ResetAll();
    TouchControls::Reset();
    ControlHints::Clear();
    Input::Reset();
}

void Engine::ClearAll() {
    ReleaseEverything(Teardown::RunHooks);
    m_errorCount = 0;
    m_sceneLoads = 0;
    m_draw = nullptr;
}

// The order in which the engine lets go of things, for a Reset and at the
// program's end alike: scenes first (newest first, the persistent scene last),
// since destroying an object leaves the hook lists, the delayed calls, the
// routines and the tag index; only then those lists themselves.
void Engine::ReleaseEverything(Teardown how) {
    // A caller still holding one of the dropped async operations never sees it finish.
    m_pendingLoads.clear();
    // Tests for empty on each turn instead of counting, because a hook that makes an object during
    // the unload can open an untitled scene through SceneForNewObjects, and that scene has to go
    // as well.
    while (!m_scenes.empty()) {
        Scene* scene = m_scenes.back().get();
        if (how == Teardown::RunHooks) {
            UnloadScene(scene);
        } else {
            DropScene(scene);
        }
    }
    m_activeScene = nullptr;
    m_sceneUnderConstruction = nullptr;
    m_delayed.Clear();
    for (RoutineEntry& r : m_routines) {
        // Routines whose owner went with the scenes were freed by StopRoutines and have an empty
        // handle here; destroying a frame twice is undefined.
        if (r.handle) r.handle.destroy();
    }
    m_routines.clear();
    m_startQueue.clear();
    m_destroyObjects.clear();
    m_destroyComponents.clear();
    m_timedDestroys.clear();
    m_batchDepth = 0;
    m_batchObjects.clear();
    m_batchComponents.clear();
    m_tags.clear();
    for (HookList* l : {&m_update, &m_fixedUpdate, &m_lateUpdate, &m_onGUI, &m_animatorMove, &m_animatorIK}) {
        l->items.clear();
        l->holes = 0;
    }
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(m_systems.begin(), m_systems.end(), system) != m_systems.end()) return;
    if (m_inFrame) {
        // The phases are walking the list: join at the end of the frame.
        if (std::find(m_joiningSystems.begin(), m_joiningSystems.end(), system) == m_joiningSystems.end()) {
            m_joiningSystems.push_back(system);
        }
        return;
    }
    m_systems.push_back(system);
    // The stable sort keeps systems of equal order in the order they joined: with orders 10 and 20
    // present, another 10 lands between them.
    std::stable_sort(m_systems.begin(), m_systems.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(m_joiningSystems, system);
    if (m_inFrame) {
        // Keep the slot so the loops in progress stay valid; it is skipped from now on.
        std::replace(m_systems.begin(), m_systems.end(), system, static_cast<EngineSystem*>(nullptr));
        return;
    }
    std::erase(m_systems, system);
}

void Engine::ReportError(const Component* where, std::string_view hook, std::string_view what) {
    ++m_errorCount;
    const std::string place = where ? std::string(hook) + " of " + Describe(where) : std::string(hook);
    Log::Error(place + " failed: " + std::string(what) + "; the game goes on without it");
}

// Turns an exception into a log entry so that one failing hook does not end the frame. Nothing is
// rolled back, so callers set flags such as m_awoken before the call, and a hook that threw is not
// tried again.
template <typename Fn>
void Engine::Guarded(const Component* where, std::string_view hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        ReportError(where, hook, ex.what());
    } catch (...) {
        ReportError(where, hook, "unknown exception");
    }
}

template <typename Fn>
void Engine::RunSystems(std::string_view phase, Fn&& fn) {
    // Index loop: a system may join (deferred) or leave (slot nulled) while we walk.
    for (std::size_t i = 0; i < m_systems.size(); ++i) {
        EngineSystem* s = m_systems[i];
        // Each system is guarded separately, so a failure in one does not keep the next from
        // running.
        if (s) Guarded(nullptr, phase, [&] { fn(*s); });
    }
}

// ---------------------------------------------------------------------------
// The frame

void Engine::Tick(double realDeltaSeconds) {
    // Written as a negated test so that NaN, which fails each comparison, becomes 0 along with
    // negative values.
    if (!(realDeltaSeconds >= 0.0)) realDeltaSeconds = 0.0;
    m_inFrame = true;
    ++Time::s_frameCount;
    Time::s_unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    Time::s_realtime += realDeltaSeconds;
    // Only game time is capped and scaled. With a maximum of 0.1 and a scale of 0.5, a hitch of
    // 0.3 seconds moves game time by 0.05, while real time moves by the full 0.3.
    const float capped = std::min(static_cast<float>(realDeltaSeconds), Time::s_maximumDeltaTime);
    Time::s_deltaTime = capped * Time::s_timeScale;
    Time::s_time += Time::s_deltaTime;

    // 1. input edges
    TouchControls::BeginFrame();
    Input::BeginFrame();

    // 2. starts, then fixed steps. The step count comes from scaled time, so at
    // scale 0 no physics step runs.
    RunStarts();
    int steps = 0;
    const double fixed = Time::s_fixedDeltaTime;
    // Catches fixed time up with game time in whole steps: with a step of 0.02 and 0.05 to cover,
    // two steps run and 0.01 is left for a later frame. The small tolerance lets a step that is
    // due exactly now run despite rounding.
    while (Time::s_fixedTime + fixed <= Time::s_time + 1e-9 && steps < kMaxFixedStepsPerFrame) {
        RunFixedStep();
        ++steps;
    }
    // Reached only when the limit cut the loop short. One second behind with steps of 0.02, 16
    // steps cover 0.32 and the other 0.68 is forgotten.
    if (steps == kMaxFixedStepsPerFrame && Time::s_fixedTime + fixed <= Time::s_time) {
        Time::s_fixedTime = Time::s_time;  // drop the backlog rather than fall further behind
    }

    // 3. Update
    RunHook(m_update, kHookUpdate);
    // 4. delayed calls
    m_delayed.RunDue(Time::s_time);
    // 5. routines
    ResumeRoutines(WaitKind::None);
    // 6. tweens
    RunSystems("tween pass", [](EngineSystem& s) { s.OnTweens(Time::s_deltaTime, Time::s_unscaledDeltaTime); });
    // 7. animation
    RunSystems("animation pass", [](EngineSystem& s) { s.OnAnimation(Time::s_deltaTime); });
    // 8. LateUpdate
    RunHook(m_lateUpdate, kHookLateUpdate);
    RunSystems("late pass", [](EngineSystem& s) { s.OnLateFrame(Time::s_deltaTime); });
    // 9. drawing
    if (m_draw) m_draw();
    // 10. end of frame
    EndOfFrame();
    std::erase(m_systems, nullptr);
}

void Engine::RunFixedStep() {
    Time::s_inFixedStep = true;
    // The fixed clock and step count move before anything runs, so hooks read the time of the step
    // they are in, and routines that began waiting in an earlier step count as due at the end of
    // this one.
    Time::s_fixedTime += Time::s_fixedDeltaTime;
    ++Time::s_fixedStepCount;
    RunHook(m_fixedUpdate, kHookFixedUpdate);
    RunSystems("physics step", [](EngineSystem& s) { s.OnPhysicsStep(Time::s_fixedDeltaTime); });
    ResumeRoutines(WaitKind::FixedStep);
    Time::s_inFixedStep = false;
}

void Engine::RunStarts() {
    if (m_startQueue.empty()) return;
    const std::uint64_t frame = Time::s_frameCount;
    // Starts may enable more components; those wait for the next frame.
    std::vector<std::pair<Ref<Component>, std::uint64_t>> queue;
    queue.swap(m_startQueue);
    for (auto& [ref, enabledFrame] : queue) {
        Component* c = ref.Get();
        // A component switched off and on again before its Start is queued twice; m_started makes
        // the second entry do nothing.
        if (!c || c->m_started) continue;
        // A component woken after the count went up in this tick carries the current number, so it
        // goes back in the queue. One enabled during frame 7 starts in frame 8.
        if (enabledFrame >= frame) {
            m_startQueue.emplace_back(ref, enabledFrame);
            continue;
        }
        if (!c->m_enableCalled) continue;  // disabled again before its Start; re-queued on enable
        // Set before the call, so a Start that throws is not repeated and the per-frame hooks
        // still run afterwards.
        c->m_started = true;
        Guarded(c, "Start", [c] { c->Start(); });
    }
}

Engine::HookList& Engine::ListFor(std::uint32_t bit) {
    switch (bit) {
        case kHookUpdate: return m_update;
        case kHookFixedUpdate: return m_fixedUpdate;
        case kHookLateUpdate: return m_lateUpdate;
        case kHookOnGUI: return m_onGUI;
        case kHookAnimatorMove: return m_animatorMove;
        default: return m_animatorIK;
    }
}

void Engine::RunHook(HookList& list, std::uint32_t bit) {
    // Components added during the pass wait for their Start next frame, so the
    // pass only walks what was there when it began.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // Components are listed from the moment they are attached, before Awake, so the flags
        // decide who takes part. An empty slot is one whose component was destroyed; slots are
        // only squeezed out in CompactHookLists, which keeps the indexes steady during a pass.
        if (!c || !c->m_enableCalled || !c->m_started) continue;
        try {
            switch (bit) {
                case kHookUpdate: c->Update(); break;
                case kHookFixedUpdate: c->FixedUpdate(); break;
                case kHookLateUpdate: c->LateUpdate(); break;
                case kHookOnGUI: c->OnGUI(); break;
                case kHookAnimatorMove: c->OnAnimatorMove(); break;
                default: c->OnAnimatorIK(0); break;
            }
        } catch (const std::exception& ex) {
            // Reads the slot again instead of using c: if the hook destroyed its own component
            // before throwing, the slot is null by now and the error is logged without a name.
            ReportError(list.items[i], HookName(bit), ex.what());
        } catch (...) {
            ReportError(list.items[i], HookName(bit), "unknown exception");
        }
    }
}

// Tick has no step of its own for this pass; it runs when this method is called.
void Engine::RunOnGUI() { RunHook(m_onGUI, kHookOnGUI); }

void Engine::EndOfFrame() {
    // These routines come first, so whatever they destroy or load is still handled in this frame.
    ResumeRoutines(WaitKind::EndOfFrame);

    for (auto& t : m_timedDestroys) {
        if (t.due <= Time::s_time) {
            // The Ref is null if the target has died in the meantime. Otherwise it joins the
            // normal queue, even if it is already there; the second entry then finds a dead Ref
            // and does nothing.
            if (GameObject* o = t.object.Get()) m_destroyObjects.emplace_back(o);
            if (Component* c = t.component.Get()) m_destroyComponents.emplace_back(c);
            // Clearing both Refs marks the entry as finished for the erase below, which also drops
            // entries whose target died before its time.
            t.object = nullptr;
            t.component = nullptr;
        }
    }
    std::erase_if(m_timedDestroys, [](const TimedDestroy& t) { return !t.object && !t.component; });

    // A destroy may queue more (OnDestroy destroying a partner): run until settled.
    while (!m_destroyObjects.empty() || !m_destroyComponents.empty()) {
        // The list is moved out because the hooks run by the loop may append to the member, which
        // would upset an iteration over it. What they add is picked up in the next round.
        auto components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& r : components) {
            if (Component* c = r.Get()) DestroyComponentNow(c);
        }
        auto objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& r : objects) {
            if (GameObject* o = r.Get()) DestroyNow(o);
        }
    }

    // Loads wait until here because opening a scene in Single mode destroys the others. A
    // component that asked for the load from a hook can finish its frame first.
    ProcessLoads();
    CompactHookLists();

    m_inFrame = false;
    auto joining = std::move(m_joiningSystems);
    m_joiningSystems.clear();
    for (EngineSystem* s : joining) AddSystem(s);
}

void Engine::CompactHookLists() {
    for (HookList* l : {&m_update, &m_fixedUpdate, &m_lateUpdate, &m_onGUI, &m_animatorMove, &m_animatorIK}) {
        // Compacts only when at least a quarter of the slots are empty: of 100 entries, 24 holes
        // are left alone and 25 are removed. The order of the remaining components does not
        // change.
        if (l->holes == 0 || l->holes * 4 < l->items.size()) continue;
        std::erase(l->items, nullptr);
        l->holes = 0;
    }
}

// ---------------------------------------------------------------------------
// Routines

namespace detail {
void BeginWait(WaitState& wait, WaitKind kind, double seconds, std::function<bool()> condition) {
    wait.kind = kind;
    // The frame and the fixed step in which the wait began are what ResumeRoutines compares
    // against, so that a wait does not end in the pass that started it.
    wait.frame = Time::frameCount();
    wait.fixedStep = Time::fixedStepCount();
    wait.condition = std::move(condition);
    // Game seconds follow the time scale and stand still at scale 0; real seconds do not.
    if (kind == WaitKind::Seconds) wait.due = Time::time() + seconds;
    if (kind == WaitKind::RealSeconds) wait.due = Time::realtimeSinceStartup() + seconds;
}
}  // namespace detail

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    // A routine needs an owner on an active object, since Deactivate is what would stop it later.
    // The caller gets an empty handle.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("routine not started: " + Describe(owner) + " is not active");
        return {};
    }
    // The Ref tells whether the owner still lives; the raw pointer beside it is only compared by
    // address when routines are stopped.
    RoutineEntry entry{m_nextRoutineId++, Ref<Component>(owner), owner, routine.Release()};
    m_routines.push_back(entry);
    const std::uint64_t id = entry.id;
    // Runs synchronously up to the first wait; find it again by id since the
    // routine may start others and move the list.
    for (RoutineEntry& r : m_routines) {
        if (r.id == id) {
            Resume(r);
            break;
        }
    }
    return RoutineHandle{id};
}

void Engine::Resume(RoutineEntry& entry) {
    // Copied out before the resume, because entry refers into the vector and may dangle once the
    // routine has started another one.
    const std::uint64_t id = entry.id;
    entry.running = true;
    Routine::Handle h = entry.handle;
    const Component* owner = entry.ownerRaw;
    // Clears the finished wait so that it cannot count as due a second time; BeginWait fills in
    // the next one.
    h.promise().wait.kind = WaitKind::None;
    h.resume();
    // The list may have grown during resume; look the entry up again.
    auto it = std::find_if(m_routines.begin(), m_routines.end(), [id](const RoutineEntry& r) { return r.id == id; });
    if (it == m_routines.end()) return;
    it->running = false;
    // An exception that left the routine is kept in its promise. It is rethrown here just so that
    // Guarded can log it, and the routine then ends.
    if (h.promise().error) {
        Guarded(owner, "routine", [&] { std::rethrow_exception(h.promise().error); });
        it->stopped = true;
    }
    // Also covers a routine that was stopped while it ran: its frame can only be destroyed now
    // that it is suspended. The empty handle lets ResumeRoutines drop the entry.
    if (h.done() || it->stopped) {
        h.destroy();
        it->handle = {};
    }
}

void Engine::ResumeRoutines(WaitKind phase) {
    const std::uint64_t frame = Time::s_frameCount;
    const std::uint64_t fixedStep = Time::s_fixedStepCount;
    // Walk by id: resuming can start or stop routines.
    std::vector<std::uint64_t> ids;
    // The ids are a snapshot, so a routine is resumed at most once per pass, and one started
    // during the pass is not visited until a later one.
    ids.reserve(m_routines.size());
    for (const RoutineEntry& r : m_routines) ids.push_back(r.id);
    for (std::uint64_t id : ids) {
        auto it =
            std::find_if(m_routines.begin(), m_routines.end(), [id](const RoutineEntry& r) { return r.id == id; });
        if (it == m_routines.end() || !it->handle || it->running || it->stopped) continue;
        // Only marked here; the erase at the end frees the frame.
        if (!it->owner) {
            it->stopped = true;
            continue;
        }
        const WaitState& w = it->handle.promise().wait;
        bool due = false;
        switch (phase) {
            // A wait begun in FixedUpdate of step 5 has 5 recorded, so it is not due in that step
            // but in step 6.
            case WaitKind::FixedStep: due = w.kind == WaitKind::FixedStep && fixedStep > w.fixedStep; break;
            // Here the same frame is enough: a wait begun in Update ends with that frame. One
            // begun in this pass waits for the next frame because its id is not walked twice.
            case WaitKind::EndOfFrame: due = w.kind == WaitKind::EndOfFrame && frame >= w.frame; break;
            default:
                switch (w.kind) {
                    // The frame test makes even a wait of 0 seconds last until the next frame.
                    case WaitKind::Seconds: due = Time::s_time >= w.due - 1e-9 && frame > w.frame; break;
                    case WaitKind::RealSeconds: due = Time::s_realtime >= w.due - 1e-9 && frame > w.frame; break;
                    case WaitKind::NextFrame: due = frame > w.frame; break;
                    case WaitKind::Until: due = frame > w.frame && w.condition && w.condition(); break;
                    // A missing condition counts as false, so While ends on the next frame,
                    // whereas Until without one never becomes due.
                    case WaitKind::While: due = frame > w.frame && (!w.condition || !w.condition()); break;
                    default: break;
                }
        }
        if (due) Resume(*it);
    }
    std::erase_if(m_routines, [](const RoutineEntry& r) {
        // An entry still marked as running belongs to a Resume further up the stack, which looks
        // it up again afterwards.
        if (r.running) return false;
        if (r.handle && (r.stopped || !r.owner)) r.handle.destroy();
        return !r.handle || r.stopped || !r.owner;
    });
}

void Engine::StopRoutine(const Component* owner, RoutineHandle handle) {
    for (RoutineEntry& r : m_routines) {
        // The owner must match as well as the id, so a component cannot stop a routine that
        // another one started.
        if (r.id != handle.id || r.ownerRaw != owner || !r.handle) continue;
        if (r.running) {
            r.stopped = true;  // destroyed once it suspends
        } else {
            r.handle.destroy();
            r.handle = {};
            r.stopped = true;
        }
    }
}

void Engine::StopRoutines(const Component* owner) {
    // Stopped entries are emptied but stay in the list, because a pass over it may be in progress;
    // ResumeRoutines erases them.
    for (RoutineEntry& r : m_routines) {
        if (r.ownerRaw != owner || !r.handle) continue;
        if (r.running) {
            r.stopped = true;
        } else {
            r.handle.destroy();
            r.handle = {};
            r.stopped = true;
        }
    }
}

std::size_t Engine::RunningRoutineCount() const {
    // Leaves out entries that have ended or lost their owner but have not been erased yet.
    return static_cast<std::size_t>(std::count_if(
        m_routines.begin(), m_routines.end(), [](const RoutineEntry& r) { return r.handle && !r.stopped && r.owner; }));
}

// ---------------------------------------------------------------------------
// Lifecycle

void Engine::BeginBatch() { ++m_batchDepth; }

void Engine::EndBatch() {
    // ReleaseEverything sets the depth to 0 even inside an open batch, and the EndBatch calls that
    // follow must not take it below that.
    if (m_batchDepth == 0) return;
    // Batches nest, as when a scene builder instantiates a template; only the outermost close
    // wakes anything.
    if (--m_batchDepth > 0) return;
    // Bring the new objects into the world: topmost new objects first, each tree
    // woken depth first in scene order.
    auto objects = std::move(m_batchObjects);
    m_batchObjects.clear();
    auto components = std::move(m_batchComponents);
    m_batchComponents.clear();
    std::vector<GameObject*> tops;
    for (auto& r : objects) {
        GameObject* o = r.Get();
        if (!o || o->m_live) continue;
        GameObject* top = o;
        while (top->m_parent && !top->m_parent->m_live) top = top->m_parent;
        // Climbing to the highest ancestor that is not live yet makes a new chain A, B, C yield A
        // three times, and it is listed once. If A hangs under a live object, the climb still
        // stops at A.
        if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
    }
    std::function<void(GameObject*)> markLive = [&](GameObject* o) {
        o->m_live = true;
        for (auto& child : o->m_children) markLive(child.get());
    };
    // All new trees are marked before the first is woken. An Awake that switches another new
    // object on or off then takes effect at once, where OnActiveChanged would ignore an object
    // that is not live.
    for (GameObject* top : tops) markLive(top);
    for (GameObject* top : tops) {
        if (Object::IsLive(top->Slot(), top->Generation()) && top->m_activeInHierarchy) Activate(top);
    }
    // Components added during the batch to objects that were already live.
    for (auto& r : components) {
        Component* c = r.Get();
        // Some of these may have been woken above already; the flags in WakeComponent make a
        // second visit harmless.
        if (c && c->m_gameObject->m_live && c->m_gameObject->m_activeInHierarchy) WakeComponent(c);
    }
}

void Engine::OnObjectCreated(GameObject* object) {
    if (m_batchDepth > 0) {
        m_batchObjects.emplace_back(object);
    } else {
        // Outside a batch the object is live at once, so each component is woken as it is
        // attached.
        object->m_live = true;
    }
}

void Engine::OnComponentAttached(Component* c) {
    // Visits the bits 1, 2, 4 up to 32, so hooks of 5 put a component in the Update and LateUpdate
    // lists. A new hook bit above kHookAnimatorIK needs a new bound here and in OnComponentGone,
    // and its own case in ListFor, RunHook and HookName.
    for (std::uint32_t bit = 1; bit <= kHookAnimatorIK; bit <<= 1) {
        if (c->m_hooks & bit) ListFor(bit).items.push_back(c);
    }
    GameObject* o = c->m_gameObject;
    if (!o->m_live) return;  // woken when its batch closes
    if (m_batchDepth > 0) {
        m_batchComponents.emplace_back(c);
        return;
    }
    if (o->m_activeInHierarchy) WakeComponent(c);
}

void Engine::WakeComponent(Component* c) {
    GameObject* o = c->m_gameObject;
    // Awake runs once and does so even for a disabled component; only OnEnable and Start depend on
    // the enabled flag. The flag is set first because Awake may switch its object or itself, which
    // leads back into this method.
    if (!c->m_awoken) {
        c->m_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
    }
    // Awake may have switched the object off or disabled the component.
    if (c->m_enabled && !c->m_enableCalled && !c->m_destroyQueued && o->m_activeInHierarchy) {
        c->m_enableCalled = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
        if (!c->m_started) m_startQueue.emplace_back(Ref<Component>(c), Time::s_frameCount);
    }
}

void Engine::DisableComponent(Component* c) {
    if (!c->m_enableCalled) return;
    // Cleared before the hook, so a nested call returns early. OnDisable thus runs once for each
    // OnEnable, and not at all without one.
    c->m_enableCalled = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::Activate(GameObject* root) {
    if (!root->m_activeInHierarchy || !root->m_live) return;
    // A hook may destroy the root; the guard then turns null and the walk stops before touching it
    // again.
    const Ref<GameObject> guard(root);
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < root->m_components.size(); ++i) {
        WakeComponent(root->m_components[i].get());
        // If the hook switched the root off, Deactivate has already dealt with those awake, and
        // the rest must stay asleep.
        if (!guard || !root->m_activeInHierarchy) return;
    }
    for (std::size_t i = 0; i < root->m_children.size(); ++i) {
        Activate(root->m_children[i].get());
        if (!guard || !root->m_activeInHierarchy) return;
    }
}

void Engine::Deactivate(GameObject* root) {
    // Called after the flags changed: walk what just left the hierarchy.
    if (root->m_activeInHierarchy) return;
    for (std::size_t i = 0; i < root->m_components.size(); ++i) {
        Component* c = root->m_components[i].get();
        // Routines end when the object leaves the hierarchy, not when just the component is
        // disabled, since OnEnabledChanged does not come here. Delayed calls stay scheduled in
        // both cases.
        StopRoutines(c);
        DisableComponent(c);
    }
    for (std::size_t i = 0; i < root->m_children.size(); ++i) {
        GameObject* child = root->m_children[i].get();
        // A child that was itself switched off was already inactive before its parent changed, so
        // its hooks have run.
        if (child->m_activeSelf) Deactivate(child);
    }
}

void Engine::OnActiveChanged(GameObject* object, bool wasActiveInHierarchy) {
    // Objects in an open batch are skipped; EndBatch reads the flags they end up with.
    if (!object->m_live) return;
    if (wasActiveInHierarchy && !object->m_activeInHierarchy) Deactivate(object);
    if (!wasActiveInHierarchy && object->m_activeInHierarchy) Activate(object);
}

void Engine::OnEnabledChanged(Component* c) {
    GameObject* o = c->m_gameObject;
    // On an inactive object only the flag changes, and Activate takes it into account later.
    if (!o->m_live || !o->m_activeInHierarchy) return;
    if (c->m_enabled) {
        WakeComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Engine::OnComponentGone(Component* c) {
    for (std::uint32_t bit = 1; bit <= kHookAnimatorIK; bit <<= 1) {
        if (!(c->m_hooks & bit)) continue;
        HookList& l = ListFor(bit);
        // Newest components are most often the ones destroyed: search from the back.
        for (auto it = l.items.rbegin(); it != l.items.rend(); ++it) {
            if (*it == c) {
                *it = nullptr;
                // The slot is blanked, not erased, because this can happen in the middle of
                // RunHook; the count tells CompactHookLists when cleaning up pays off.
                ++l.holes;
                break;
            }
        }
    }
    // A delayed call holds a plain pointer to its component, so it has to go before the memory
    // does.
    m_delayed.CancelAll(c);
    StopRoutines(c);
}

// ---------------------------------------------------------------------------
// Destruction

void Engine::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // The delay runs in game time and does not elapse at scale 0. The object is not marked as
        // queued yet, so searches still find it until then.
        m_timedDestroys.push_back({Time::s_time + delay, Ref<GameObject>(object), nullptr});
        return;
    }
    if (object->m_destroyQueued) return;
    // From here on ForEachObject passes over the object and a second Destroy does nothing, though
    // it exists until the end of the frame.
    object->m_destroyQueued = true;
    m_destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component* component, float delay) {
    if (!component) return;
    if (delay > 0.0f) {
        m_timedDestroys.push_back({Time::s_time + delay, nullptr, Ref<Component>(component)});
        return;
    }
    if (component->m_destroyQueued) return;
    // Also keeps WakeComponent from calling OnEnable in the time that is left.
    component->m_destroyQueued = true;
    m_destroyComponents.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    // Bypasses the queue and runs the hooks at once; the pointer must not be used after this
    // returns.
    if (object) DestroyNow(object);
}

void Engine::DestroyImmediate(Component* component) {
    if (component) DestroyComponentNow(component);
}

void Engine::DestroyComponentNow(Component* c) {
    const Ref<Component> guard(c);
    DisableComponent(c);
    // A component that never had its Awake, for example on an object that was never active, gets
    // no OnDestroy either.
    if (c->m_awoken) {
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // OnDestroy may already have destroyed this very component.
    if (!guard) return;
    GameObject* o = c->m_gameObject;
    auto it = std::find_if(o->m_components.begin(), o->m_components.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    // Erasing the owning pointer runs the destructor, which calls OnComponentGone.
    if (it != o->m_components.end()) o->m_components.erase(it);
}

void Engine::DestroyNow(GameObject* object) {
    const Ref<GameObject> guard(object);
    // Disable first (parents before children), then OnDestroy, children first.
    object->m_destroyQueued = true;
    std::function<void(GameObject*)> disableAll = [&](GameObject* o) {
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            StopRoutines(o->m_components[i].get());
            DisableComponent(o->m_components[i].get());
        }
        for (std::size_t i = 0; i < o->m_children.size(); ++i) disableAll(o->m_children[i].get());
    };
    disableAll(object);
    std::function<void(GameObject*)> destroyHooks = [&](GameObject* o) {
        for (std::size_t i = 0; i < o->m_children.size(); ++i) destroyHooks(o->m_children[i].get());
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            // Stops a later hook from enabling this component again, as WakeComponent checks the
            // mark.
            c->m_destroyQueued = true;
            if (!c->m_awoken) continue;
            Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    };
    destroyHooks(object);
    if (!guard) return;

    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object->m_parent) {
        auto& siblings = parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [object](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
        if (it != siblings.end()) {
            // Taken out of the list before it is destroyed, so the destructors run when the list
            // is whole again and no longer holds this object.
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (Scene* scene = object->m_scene) {
        auto& roots = scene->m_roots;
        auto it = std::find_if(roots.begin(), roots.end(),
                               [object](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    owned.reset();  // the destructors unregister tags, hook entries and pending calls
}

// ---------------------------------------------------------------------------
// Instantiation

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildCopy(prefab, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return BuildCopy(prefab, parent, &position, &rotation);
}

GameObject* Engine::BuildCopy(const Prefab& prefab, Transform* parent, const Vector3* position,
                              const Quaternion* rotation) {
    if (!prefab) {
        Log::Error("Instantiate called with an empty template; nothing was created");
        return nullptr;
    }
    // The batch holds back Awake until the copy has its parent and position.
    BeginBatch();
    GameObject* root = nullptr;
    // If the build throws, the error is logged, root stays null and the batch is still closed
    // below.
    Guarded(nullptr, "template '" + prefab.name + "'", [&] { root = prefab.build(); });
    if (root) {
        if (parent) root->transform()->SetParent(parent, false);
        // Position and rotation come as a pair, both set or both null, so testing one is enough.
        if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    EndBatch();
    return root;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->m_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object->name() + "' has a parent");
        return;
    }
    Scene* persistent = PersistentScene();
    if (object->m_scene == persistent) return;
    Scene* from = object->m_scene;
    auto& roots = from->m_roots;
    auto it = std::find_if(roots.begin(), roots.end(),
                           [object](const std::unique_ptr<GameObject>& p) { return p.get() == object; });
    if (it == roots.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    std::function<void(GameObject*)> move = [&](GameObject* o) {
        // Every object stores its scene, so the whole tree has to be rewritten. No hook runs, as
        // the objects stay alive and active throughout.
        o->m_scene = persistent;
        for (auto& child : o->m_children) move(child.get());
    };
    move(owned.get());
    persistent->m_roots.push_back(std::move(owned));
}

// ---------------------------------------------------------------------------
// Scenes

Scene* Engine::PersistentScene() {
    for (auto& s : m_scenes) {
        if (s->name() == "DontDestroyOnLoad") return s.get();
    }
    auto scene = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    scene->m_loaded = true;
    // Placed at the front, because unloading works from the back of the list and this scene has to
    // go last.
    m_scenes.insert(m_scenes.begin(), std::move(scene));
    return m_scenes.front().get();
}

Scene* Engine::SceneForNewObjects() {
    // While a builder runs, its objects belong to the scene being built, even if another scene is
    // active.
    if (m_sceneUnderConstruction) return m_sceneUnderConstruction;
    if (m_activeScene) return m_activeScene;
    // Objects made before any scene opened (tests, tools) go to an untitled scene.
    auto scene = std::make_unique<Scene>("Untitled", m_nextSceneHandle++);
    scene->m_loaded = true;
    m_activeScene = scene.get();
    m_scenes.push_back(std::move(scene));
    return m_activeScene;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) { m_builders[std::move(name)] = std::move(builder); }

bool Engine::IsSceneRegistered(std::string_view name) const { return m_builders.find(name) != m_builders.end(); }

std::vector<std::string> Engine::RegisteredScenes() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : m_builders) names.push_back(name);
    return names;
}

void Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build; nothing changed");
        return;
    }
    // Only queued; the scene opens in ProcessLoads at the end of the frame. The null operation
    // marks a load that does not report progress.
    m_pendingLoads.push_back({std::string(name), mode, nullptr});
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build; nothing changed");
        return op;  // never completes, like a request that went nowhere
    }
    m_pendingLoads.push_back({std::string(name), mode, op});
    return op;
}

bool Engine::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    if (!IsSceneRegistered(name)) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build; nothing changed");
        return false;
    }
    // Opens on the spot. In Single mode the object that made the call may be destroyed before this
    // returns.
    OpenScene(std::string(name), mode);
    return true;
}

void Engine::ProcessLoads() {
    if (m_pendingLoads.empty()) return;
    // Moved out first, since unfinished loads are put back and an opening scene may ask for
    // another load.
    auto loads = std::move(m_pendingLoads);
    m_pendingLoads.clear();
    for (auto& load : loads) {
        if (load.async) {
            AsyncOperation& op = *load.async;
            // From a progress of 0, three frames give 0.3, 0.6 and 0.9, and the scene opens on the
            // fourth. Without allowSceneActivation it is held at 0.9.
            if (op.progress < 0.9f) {
                op.progress = std::min(0.9f, op.progress + kAsyncProgressPerFrame);
                m_pendingLoads.push_back(std::move(load));
                continue;
            }
            if (!op.allowSceneActivation) {
                m_pendingLoads.push_back(std::move(load));
                continue;
            }
            OpenScene(load.name, load.mode);
            // Reported only after the scene has been opened, so code that waits for isDone finds
            // it there.
            op.progress = 1.0f;
            op.isDone = true;
        } else {
            OpenScene(load.name, load.mode);
        }
    }
}

void Engine::OpenScene(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // Unload everything but the persistent scene, newest first.
        for (std::size_t i = m_scenes.size(); i-- > 0;) {
            // Counting down keeps the remaining indexes right, as UnloadScene erases the scene
            // from this list.
            if (m_scenes[i]->name() != "DontDestroyOnLoad") UnloadScene(m_scenes[i].get());
        }
        m_activeScene = nullptr;
    }
    auto scene = std::make_unique<Scene>(name, m_nextSceneHandle++);
    Scene* raw = scene.get();
    m_scenes.push_back(std::move(scene));
    ++m_sceneLoads;

    // Remembered because a builder may itself open a scene with LoadSceneNow.
    Scene* previousConstruction = m_sceneUnderConstruction;
    m_sceneUnderConstruction = raw;
    BeginBatch();
    // Callers have checked that the name is registered. If the builder throws, the scene stays
    // open with what it had made so far.
    Guarded(nullptr, "building scene '" + name + "'", [&] { m_builders[name](*raw); });
    raw->m_loaded = true;
    if (mode == LoadSceneMode::Single || !m_activeScene) m_activeScene = raw;
    // Restored before the batch closes, so objects made in an Awake go to the active scene, which
    // after an additive load may be a different one.
    m_sceneUnderConstruction = previousConstruction;
    EndBatch();
    RunSystems("scene opened", [](EngineSystem& s) { s.OnSceneOpened(); });
}

void Engine::UnloadScene(Scene* scene) {
    // Roots last-to-first so hooks see their siblings go in reverse scene order.
    while (!scene->m_roots.empty()) DestroyNow(scene->m_roots.back().get());
    // Cleared only once the roots are gone: while this is the active scene, an object made by an
    // OnDestroy lands in it and is removed by the same loop.
    if (m_activeScene == scene) m_activeScene = nullptr;
    RunSystems("scene unload", [scene](EngineSystem& s) { s.OnSceneUnloaded(*scene); });
    // A system that joined in this frame (the scene's builder made it) still hears of the scene going.
    for (std::size_t i = 0; i < m_joiningSystems.size(); ++i) {
        EngineSystem* s = m_joiningSystems[i];
        Guarded(nullptr, "scene unload", [&] { s->OnSceneUnloaded(*scene); });
    }
    // Frees the scene itself, so the systems had to be told before this, while they could still
    // read it.
    std::erase_if(m_scenes, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

void Engine::DropScene(Scene* scene) {
    // The scene stays listed while its roots go, so a destructor that looks the
    // engine over still finds a consistent world.
    while (!scene->m_roots.empty()) {
        std::unique_ptr<GameObject> root = std::move(scene->m_roots.back());
        // The slot goes before the object, so nothing finds a half-destroyed root in the list.
        scene->m_roots.pop_back();
        root.reset();
    }
    if (m_activeScene == scene) m_activeScene = nullptr;
    std::erase_if(m_scenes, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

void Engine::SetActiveScene(Scene* scene) {
    // A null scene or one still being built is ignored and the active scene stays as it was.
    if (scene && scene->isLoaded()) m_activeScene = scene;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : m_scenes) out.push_back(s.get());
    return out;
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& s : m_scenes) {
        // If a scene was opened more than once additively, the oldest one is returned.
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Skips the whole subtree, as nothing below an inactive object is active in the hierarchy.
        if (!includeInactive && !o.activeInHierarchy()) return;
        if (o.m_destroyQueued) return;
        fn(o);
        // Children that fn adds are visited too. It must not free the object it is given, because
        // this loop still reads it; a queued Destroy is fine.
        for (std::size_t i = 0; i < o.m_children.size(); ++i) walk(*o.m_children[i]);
    };
    for (const auto& s : m_scenes) {
        for (std::size_t i = 0; i < s->m_roots.size(); ++i) walk(*s->m_roots[i]);
    }
}

Component* Engine::FindComponentByTypeName(std::string_view typeName) const {
    Component* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk cannot be broken off, so once something is found the remaining calls return at
        // once.
        if (found) return;
        for (const auto& c : o.components()) {
            if (c->TypeName() == typeName && !c->m_destroyQueued) {
                found = c.get();
                return;
            }
        }
    });
    return found;
}

// ---------------------------------------------------------------------------
// Tags

// "Untagged" is not indexed: nearly every object has it and nobody looks it up.
void Engine::RegisterTag(GameObject* object) {
    if (object->tag() != "Untagged") m_tags[object->tag()].push_back(object);
}

void Engine::UnregisterTag(GameObject* object, const std::string& tag) {
    auto it = m_tags.find(tag);
    // The tag is passed in, so an entry can be removed even if the object already carries another
    // one. The emptied list stays in the map.
    if (it != m_tags.end()) std::erase(it->second, object);
}

const std::vector<GameObject*>* Engine::TagList(std::string_view tag) const {
    auto it = m_tags.find(std::string(tag));
    // Null means nothing was filed under the tag, while an empty list means its objects have gone;
    // callers must handle both. The pointer leads to the live list, which changes as objects are
    // tagged or destroyed.
    return it == m_tags.end() ? nullptr : &it->second;
}

}  // namespace qv
