#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace qv {
namespace {

bool IsFinal(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void TouchTracker::Feed(int fingerId, Vector2 position, TouchPhase phase) {
    m_queued.push_back({fingerId, position, phase});
}

void TouchTracker::BeginFrame() {
    std::erase_if(m_touches, [](const Touch& touch) { return IsFinal(touch.phase); });
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero();
    }

    std::vector<Event> events;
    events.swap(m_carried);
    events.insert(events.end(), m_queued.begin(), m_queued.end());
    m_queued.clear();

    std::vector<int> heldBack;
    for (const Event& event : events) {
        if (std::find(heldBack.begin(), heldBack.end(), event.fingerId) != heldBack.end()) {
            m_carried.push_back(event);
            continue;
        }
        Touch* touch = Find(event.fingerId);
        if (touch && IsFinal(touch->phase)) {
            // The finger already lifted this frame; anything after that belongs to the next one.
            heldBack.push_back(event.fingerId);
            m_carried.push_back(event);
            continue;
        }
        if (!touch) {
            // A move with no begin (a feeder that joined late) starts the touch; a lift
            // of a finger we never saw is nothing to report.
            if (IsFinal(event.phase)) continue;
            m_touches.push_back({event.fingerId, event.position, Vector2::Zero(), TouchPhase::Began});
            continue;
        }
        if (IsFinal(event.phase) && touch->phase == TouchPhase::Began) {
            // Began and lifted between two frames: show Began now and the lift next frame.
            heldBack.push_back(event.fingerId);
            m_carried.push_back(event);
            continue;
        }
        const Vector2 moved = event.position - touch->position;
        if (touch->phase != TouchPhase::Began) touch->deltaPosition += moved;
        touch->position = event.position;
        if (IsFinal(event.phase)) {
            touch->phase = event.phase;
        } else if (touch->phase != TouchPhase::Began && touch->deltaPosition != Vector2::Zero()) {
            touch->phase = TouchPhase::Moved;
        }
    }
}

void TouchTracker::Clear() {
    m_touches.clear();
    m_queued.clear();
    m_carried.clear();
}

Touch TouchTracker::Get(std::size_t index) const { return index < m_touches.size() ? m_touches[index] : Touch{}; }

Touch* TouchTracker::Find(int fingerId) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
    return it == m_touches.end() ? nullptr : &*it;
}

}  // namespace qv
