#pragma once
#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace qv {

/// Weak handle to a scene object or component. Reads as empty once the target
/// is destroyed (generation-checked), so references that outlive their scene,
/// such as static instance pointers, compare as absent.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    void Reset(T* target) {
        m_ptr = target;
        if (target) {
            const Object* o = target;
            m_slot = o->Slot();
            m_generation = o->Generation();
        } else {
            m_slot = 0;
            m_generation = 0;
        }
    }

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return (m_ptr && Object::IsLive(m_slot, m_generation)) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_ptr = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

/// True when `p` points at nothing or at a destroyed object.
template <typename T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace qv
