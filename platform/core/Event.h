#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qv {

/// Multicast event: listeners added with Subscribe (or +=) are called in the
/// order they subscribed. Listeners added or removed during Invoke take effect
/// from the next Invoke.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Listener listener) {
        const Token token = m_next++;
        m_listeners.push_back({token, std::move(listener)});
        return token;
    }
    Token operator+=(Listener listener) { return Subscribe(std::move(listener)); }
    void Unsubscribe(Token token) {
        std::erase_if(m_listeners, [token](const Entry& e) { return e.token == token; });
    }
    void Clear() { m_listeners.clear(); }
    bool Empty() const { return m_listeners.empty(); }
    std::size_t Count() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& e : snapshot) {
            if (e.listener) e.listener(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    Token m_next = 1;
};

}  // namespace qv
