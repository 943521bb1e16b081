#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

#include "platform/core/Ref.h"

namespace qv {

class Component;

/// Identity of a component method, so a pending call can be cancelled by method.
struct MethodKey {
    const std::type_info* type = nullptr;
    unsigned char bytes[2 * sizeof(void*)] = {};

    template <typename T>
    static MethodKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        MethodKey key;
        key.type = &typeid(T);
        std::memcpy(key.bytes, &method, sizeof(method));
        return key;
    }
    bool operator==(const MethodKey& o) const {
        return type == o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
    }
};

/// Delayed calls of components' own methods, in game (scaled) time. Several
/// pending calls of one method each fire. Calls survive deactivation and disable
/// of their component and die with it.
class DelayedCalls {
public:
    void Schedule(Component* owner, const MethodKey& key, std::function<void()> call, double due, double repeat);
    void Cancel(const Component* owner, const MethodKey& key);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, const MethodKey& key) const;
    bool IsPending(const Component* owner) const;

    /// Runs the calls due at `now` that were scheduled before this pass began;
    /// calls scheduled while the pass runs wait for the next pass.
    void RunDue(double now);
    void Clear() { m_calls.clear(); }
    std::size_t PendingCount() const;

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerRaw;
        MethodKey key;
        std::function<void()> fn;
        double due;
        double repeat;  ///< > 0 re-arms the call after it fires
        std::uint64_t seq;
        bool cancelled;
    };
    std::vector<Call> m_calls;
    std::uint64_t m_nextSeq = 1;
};

}  // namespace qv
