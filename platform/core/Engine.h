#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/Routine.h"

namespace qv {

/// A module that the frame loop drives (physics, tweens, animation, audio). Systems
/// register themselves when first used and live for the whole run.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Lower runs first within each phase.
    virtual int Order() const { return 0; }
    /// After every FixedUpdate pass: simulate `dt` and deliver trigger/collision callbacks.
    virtual void OnPhysicsStep(float /*dt*/) {}
    /// Tween pass: `dt` scaled, `unscaledDt` real.
    virtual void OnTweens(float /*dt*/, float /*unscaledDt*/) {}
    /// Animation pass: advance animators, fire events, root motion, IK.
    virtual void OnAnimation(float /*dt*/) {}
    /// After LateUpdate (audio bookkeeping and the like).
    virtual void OnLateFrame(float /*dt*/) {}
    /// A scene has been unloaded (its objects are gone): drop what was registered for it.
    virtual void OnSceneUnloaded(const Scene& /*scene*/) {}
    /// Everything was thrown away (tests, a fresh run): drop all state.
    virtual void OnReset() {}
    /// A scene has been built and woken (the end of LoadSceneNow or of a frame's load).
    virtual void OnSceneOpened() {}
};

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load. Progress climbs to 0.9 over real
/// frames (so it moves at time scale 0) and waits there until
/// allowSceneActivation; the scene then opens at the end of that frame.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string sceneName;
};

/// The world: loaded scenes, the lifecycle of objects and components, delayed
/// calls, routines and the frame loop. One instance per process; Reset() starts
/// afresh (tests do this before each case).
///
/// One frame (Tick), in this order:
///   1. input edges for the frame (pressed / released true for exactly one frame)
///   2. Start of components enabled in earlier frames; then the fixed steps:
///      FixedUpdate -> physics step (trigger and collision callbacks) -> routines
///      waiting for the fixed step; as many steps as scaled time allows
///   3. Update
///   4. delayed calls that are due
///   5. routines that are due (seconds, real seconds, next frame, until/while)
///   6. tweens
///   7. animation pass (animators, events, OnAnimatorMove, OnAnimatorIK)
///   8. LateUpdate, then late systems (audio)
///   9. drawing and OnGUI (only when a draw callback is set: the desktop program)
///  10. end of frame: end-of-frame waits, destroys that are due, scene loads
class Engine {
public:
    static Engine& Get();
    /// False once the program's end has taken the engine past its objects: from
    /// then on its lists are being freed, and nothing may call into it.
    static bool Alive();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Destroys every scene and object, clears all schedules and resets time.
    /// Registered scene builders and systems are kept.
    static void Reset();

    /// Runs one frame of `realDeltaSeconds` real time.
    void Tick(double realDeltaSeconds);
    /// Called at step 9 with the scaled frame time; the desktop program draws here.
    void SetDrawCallback(std::function<void()> draw) { m_draw = std::move(draw); }
    /// Runs every OnGUI hook (the desktop program calls this while drawing).
    void RunOnGUI();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Scenes
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(std::string_view name) const;
    std::vector<std::string> RegisteredScenes() const;
    /// Deferred to the end of the frame; code after the call still runs. An
    /// unknown name is logged and changes nothing.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Builds and opens a scene right now (start-up, tests).
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* activeScene() const { return m_activeScene; }
    /// The scene being built while its builder runs, else the active one; null
    /// when none is open. What is registered for a scene (walk-mesh geometry)
    /// belongs to this one.
    Scene* openingScene() const { return m_sceneUnderConstruction ? m_sceneUnderConstruction : m_activeScene; }
    void SetActiveScene(Scene* scene);
    /// Loaded scenes in load order; the persistent scene (if any) comes first.
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    /// Scene of the objects that survive scene loads (created on first use).
    Scene* PersistentScene();
    /// Number of scenes opened so far (builds), for tests.
    std::uint64_t sceneLoadCount() const { return m_sceneLoads; }

    // Objects
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);
    /// Destroys at once: OnDisable, OnDestroy, then handles read empty. Not from
    /// inside the object's own hooks (use Destroy).
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* object);

    /// While a batch is open, new objects do not wake; closing the outermost batch
    /// wakes and enables them in scene order (scene builds and templates use this).
    void BeginBatch();
    void EndBatch();
    bool building() const { return m_batchDepth > 0; }

    /// Every live object of every loaded scene, depth first in scene order.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = false) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// First component whose class name is `typeName` on an active object (scripts).
    Component* FindComponentByTypeName(std::string_view typeName) const;

    // Delayed calls and routines
    DelayedCalls& delayedCalls() { return m_delayed; }
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(const Component* owner, RoutineHandle handle);
    void StopRoutines(const Component* owner);
    std::size_t RunningRoutineCount() const;

    /// Hook exceptions caught and logged since the last Reset (a run that had any
    /// is not a success).
    int errorCount() const { return m_errorCount; }
    void ReportError(const Component* where, std::string_view hook, std::string_view what);

    // Called by GameObject/Component; not for game code.
    void OnObjectCreated(GameObject* object);
    void OnComponentAttached(Component* c);
    void OnComponentGone(Component* c);
    void OnActiveChanged(GameObject* object, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component* c);
    void RegisterTag(GameObject* object);
    void UnregisterTag(GameObject* object, const std::string& tag);
    const std::vector<GameObject*>* TagList(std::string_view tag) const;
    Scene* SceneForNewObjects();

private:
    Engine();

    struct HookList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    struct RoutineEntry {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* ownerRaw;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> async;
    };
    struct TimedDestroy {
        double due;
        Ref<GameObject> object;
        Ref<Component> component;
    };

    /// Runs `fn`, reporting anything it throws as a failure of `hook` on `where`.
    template <typename Fn>
    void Guarded(const Component* where, std::string_view hook, Fn&& fn);
    template <typename Fn>
    void RunSystems(std::string_view phase, Fn&& fn);
    GameObject* BuildCopy(const Prefab& prefab, Transform* parent, const Vector3* position, const Quaternion* rotation);
    void RunStarts();
    void RunHook(HookList& list, std::uint32_t bit);
    void RunFixedStep();
    void ResumeRoutines(WaitKind phase);
    void Resume(RoutineEntry& entry);
    void EndOfFrame();
    void ProcessLoads();
    void OpenScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene* scene);
    /// The program is ending: the scene's objects go, memory only (no hook runs).
    void DropScene(Scene* scene);
    void Activate(GameObject* root);
    void Deactivate(GameObject* root);
    void WakeComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void CompactHookLists();
    enum class Teardown { RunHooks, MemoryOnly };
    /// Lets go of every scene, object, call and list, in the one order that keeps
    /// what each step uses alive (see the definition).
    void ReleaseEverything(Teardown how);
    void ClearAll();
    HookList& ListFor(std::uint32_t bit);

    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_sceneUnderConstruction = nullptr;
    int m_nextSceneHandle = 1;
    std::uint64_t m_sceneLoads = 0;
    std::vector<PendingLoad> m_pendingLoads;

    std::vector<EngineSystem*> m_systems;
    std::vector<EngineSystem*> m_joiningSystems;  ///< added during a frame; join at its end
    std::function<void()> m_draw;

    HookList m_update, m_fixedUpdate, m_lateUpdate, m_onGUI, m_animatorMove, m_animatorIK;
    std::vector<std::pair<Ref<Component>, std::uint64_t>> m_startQueue;

    DelayedCalls m_delayed;
    std::vector<RoutineEntry> m_routines;
    std::uint64_t m_nextRoutineId = 1;

    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<TimedDestroy> m_timedDestroys;

    int m_batchDepth = 0;
    std::vector<Ref<GameObject>> m_batchObjects;
    std::vector<Ref<Component>> m_batchComponents;

    std::unordered_map<std::string, std::vector<GameObject*>> m_tags;
    int m_errorCount = 0;
    bool m_inFrame = false;
};

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found) found = o.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

// Short forms for game code.
inline void Destroy(GameObject* object, float delay = 0.0f) { Engine::Get().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0.0f) { Engine::Get().Destroy(component, delay); }
inline GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return Engine::Get().Instantiate(prefab, position, rotation, parent);
}
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
    return Engine::Get().Instantiate(prefab, parent);
}
inline void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}

/// Static facade over the engine's scene functions.
struct SceneManager {
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        Engine::Get().LoadScene(name, mode);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single) {
        return Engine::Get().LoadSceneAsync(name, mode);
    }
    static Scene* GetActiveScene() { return Engine::Get().activeScene(); }
    static void RegisterScene(std::string name, Engine::SceneBuilder builder) {
        Engine::Get().RegisterScene(std::move(name), std::move(builder));
    }
};

}  // namespace qv
