/*
 * Passes a component's requests on: questions about name, tag or transform go to its GameObject,
 * while enabling, delayed calls and routines go to the single Engine, which holds that state.
 * Messages are the exception and are delivered here from the component's own handler list. The
 * destructor signs the component out of the engine so that no hook list keeps its address.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {

Component::~Component() {
    // The engine may be destroyed before the last component; its lists are then gone and there is
    // nothing to sign out of.
    if (Engine::Alive()) Engine::Get().OnComponentGone(this);
}

Transform* Component::transform() const { return m_gameObject->transform(); }
const std::string& Component::name() const { return m_gameObject->name(); }
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(std::string_view t) const { return m_gameObject->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Engine::Get().OnEnabledChanged(this);
}

void Component::ScheduleInvoke(const MethodKey& key, std::function<void()> call, float delay, float repeat) {
    // The due time is absolute: at game time 10 a delay of 2.5 is due at 12.5, and a negative
    // delay counts as 0. A repeat of 0 is what Invoke passes for a single call.
    Engine::Get().delayedCalls().Schedule(this, key, std::move(call), Time::time() + std::max(0.0f, delay),
                                          std::max(0.0f, repeat));
}

void Component::CancelInvokeKey(const MethodKey& key) { Engine::Get().delayedCalls().Cancel(this, key); }
void Component::CancelInvoke() { Engine::Get().delayedCalls().CancelAll(this); }
bool Component::IsInvokingKey(const MethodKey& key) const { return Engine::Get().delayedCalls().IsPending(this, key); }
bool Component::IsInvoking() const { return Engine::Get().delayedCalls().IsPending(this); }

RoutineHandle Component::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Engine::Get().StopRoutine(this, handle); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

bool Component::HandleMessage(std::string_view messageName, const std::any& arg) {
    bool handled = false;
    // The size is read again on each turn, so a handler added under the same name during delivery
    // is called too.
    for (std::size_t i = 0; i < m_messageHandlers.size(); ++i) {
        if (m_messageHandlers[i].name != messageName) continue;
        auto call = m_messageHandlers[i].call;  // the handler may register more
        call(arg);
        handled = true;
    }
    return handled;
}

void ReportBadMessageArgument(const Component& receiver, std::string_view messageName) {
    Log::Error("message '" + std::string(messageName) + "' to '" + receiver.name() + "' (" +
               std::string(receiver.TypeName()) + ") carried the wrong kind of argument; ignored");
}

std::string_view Component::TypeName() const {
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index key(typeid(*this));
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the raw type name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(key.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : key.name();
    const auto colon = full.rfind("::");
    std::string shortName = colon == std::string::npos ? full : full.substr(colon + 2);
    // The map's strings stay put when it grows, so a view handed out earlier remains valid.
    return names.emplace(key, std::move(shortName)).first->second;
}

}  // namespace qv
