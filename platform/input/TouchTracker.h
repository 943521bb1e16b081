#pragma once
#include <cstddef>
#include <vector>

#include "platform/input/Touch.h"

namespace qv {

/// Turns fed finger events into the per-frame touch list. Feeds are queued and
/// applied at BeginFrame. A finger shows Began on its first frame and Ended or
/// Canceled on its last, even when both were fed between the same two frames;
/// several moves in one frame merge into one. Ended fingers leave the list at the
/// following frame.
class TouchTracker {
public:
    void Feed(int fingerId, Vector2 position, TouchPhase phase);
    void BeginFrame();
    void Clear();

    std::size_t Count() const { return m_touches.size(); }
    /// The touch at this index, in the order the fingers went down; a Canceled touch
    /// with fingerId -1 when the index is out of range.
    Touch Get(std::size_t index) const;

private:
    struct Event {
        int fingerId;
        Vector2 position;
        TouchPhase phase;
    };

    Touch* Find(int fingerId);

    std::vector<Touch> m_touches;
    std::vector<Event> m_queued;
    std::vector<Event> m_carried;
};

}  // namespace qv
