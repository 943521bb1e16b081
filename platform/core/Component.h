#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/Routine.h"

namespace qv {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Which per-frame hooks a component class overrides; the engine only walks the
/// components that have a hook, so thousands of passive components cost nothing.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
    kHookAnimatorMove = 1u << 4,
    kHookAnimatorIK = 1u << 5,
};

/// A behaviour or piece of data attached to one GameObject. Lifecycle hooks are
/// virtual and empty; override the ones you need (they must be public so the
/// engine can see at compile time which ones a class has).
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return m_enableCalled; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnGUI() {}

    /// Calls one of this component's own methods after `delay` seconds of game time.
    template <typename T>
    void Invoke(void (T::*method)(), float delay);
    /// Calls the method after `delay`, then every `rate` seconds.
    template <typename T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate);
    template <typename T>
    void CancelInvoke(void (T::*method)());
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    template <typename T>
    bool IsInvoking(void (T::*method)()) const;
    bool IsInvoking() const;

    /// Runs the routine at once up to its first wait, then lets the engine resume it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Makes `method` answer SendMessage(name) on this component's object.
    template <typename T>
    void ReceiveMessage(std::string_view messageName, void (T::*method)());
    /// Makes `method` answer SendMessage(name, arg); the argument must hold an A.
    template <typename T, typename A>
    void ReceiveMessage(std::string_view messageName, void (T::*method)(A));

    /// Delivers a message to this component; true when it has a handler for the name.
    bool HandleMessage(std::string_view messageName, const std::any& arg);

    /// The class name, without namespaces (used by scripts and logs).
    std::string_view TypeName() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;

    struct MessageHandler {
        std::string name;
        std::function<void(const std::any&)> call;
    };

    void ScheduleInvoke(const MethodKey& key, std::function<void()> call, float delay, float repeat);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_destroyQueued = false;
    std::uint32_t m_hooks = 0;
    std::uint64_t m_enabledFrame = 0;
    std::vector<MessageHandler> m_messageHandlers;
};

template <typename T>
void Component::Invoke(void (T::*method)(), float delay) {
    T* self = static_cast<T*>(this);
    ScheduleInvoke(
        MethodKey::Of(method), [self, method] { (self->*method)(); }, delay, 0.0f);
}

template <typename T>
void Component::InvokeRepeating(void (T::*method)(), float delay, float rate) {
    T* self = static_cast<T*>(this);
    ScheduleInvoke(
        MethodKey::Of(method), [self, method] { (self->*method)(); }, delay, rate);
}

template <typename T>
void Component::CancelInvoke(void (T::*method)()) {
    CancelInvokeKey(MethodKey::Of(method));
}

template <typename T>
bool Component::IsInvoking(void (T::*method)()) const {
    return IsInvokingKey(MethodKey::Of(method));
}

template <typename T>
void Component::ReceiveMessage(std::string_view messageName, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    m_messageHandlers.push_back({std::string(messageName), [self, method](const std::any&) { (self->*method)(); }});
}

void ReportBadMessageArgument(const Component& receiver, std::string_view messageName);

template <typename T, typename A>
void Component::ReceiveMessage(std::string_view messageName, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    T* self = static_cast<T*>(this);
    std::string nameCopy(messageName);
    m_messageHandlers.push_back({nameCopy, [self, method, nameCopy](const std::any& arg) {
                                     if (const Arg* value = std::any_cast<Arg>(&arg)) {
                                         (self->*method)(*value);
                                         return;
                                     }
                                     if constexpr (std::is_default_constructible_v<Arg>) {
                                         if (!arg.has_value()) {
                                             (self->*method)(Arg{});
                                             return;
                                         }
                                     }
                                     ReportBadMessageArgument(*self, nameCopy);
                                 }});
}

/// Which hooks T overrides, worked out at compile time.
template <typename T>
constexpr std::uint32_t HooksOf() {
    std::uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) bits |= kHookOnGUI;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>) bits |= kHookAnimatorMove;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>) bits |= kHookAnimatorIK;
    return bits;
}

}  // namespace qv
