#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace qv {

/// A set of named on/off controls (touch buttons, keys, mouse buttons) with
/// one-frame press and release edges. Feeds are queued and applied in order at
/// BeginFrame; a control changes at most once a frame, so a press and release fed
/// between the same two frames (a quick tap) show as down on one frame and up on
/// the next instead of cancelling out.
template <typename Key>
class ButtonStates {
public:
    void Feed(Key key, bool down) { m_queued.push_back({std::move(key), down}); }

    /// Makes the control known (for listings) without changing it.
    void Register(const Key& key) {
        if (m_states.find(key) == m_states.end()) m_states.emplace(key, State{});
    }

    void BeginFrame() {
        for (auto& entry : m_states) {
            entry.second.down = false;
            entry.second.up = false;
        }
        // Events held back from last frame go first so each control keeps its order.
        std::vector<Event> events;
        events.swap(m_carried);
        events.insert(events.end(), std::make_move_iterator(m_queued.begin()), std::make_move_iterator(m_queued.end()));
        m_queued.clear();

        std::vector<Key> changed;
        for (Event& event : events) {
            if (std::find(changed.begin(), changed.end(), event.key) != changed.end()) {
                m_carried.push_back(std::move(event));
                continue;
            }
            State& state = m_states[event.key];
            if (state.held == event.down) continue;
            state.held = event.down;
            (event.down ? state.down : state.up) = true;
            changed.push_back(event.key);
        }
    }

    template <typename K>
    bool Held(const K& key) const {
        const State* state = Find(key);
        return state && state->held;
    }
    template <typename K>
    bool Down(const K& key) const {
        const State* state = Find(key);
        return state && state->down;
    }
    template <typename K>
    bool Up(const K& key) const {
        const State* state = Find(key);
        return state && state->up;
    }
    template <typename K>
    bool Known(const K& key) const {
        return Find(key) != nullptr;
    }

    /// Every control seen so far, in key order.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(m_states.size());
        for (const auto& entry : m_states) keys.push_back(entry.first);
        return keys;
    }

    void Clear() {
        m_states.clear();
        m_queued.clear();
        m_carried.clear();
    }

private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Event {
        Key key;
        bool down;
    };

    template <typename K>
    const State* Find(const K& key) const {
        auto it = m_states.find(key);
        return it == m_states.end() ? nullptr : &it->second;
    }

    std::map<Key, State, std::less<>> m_states;
    std::vector<Event> m_queued;
    std::vector<Event> m_carried;
};

}  // namespace qv
