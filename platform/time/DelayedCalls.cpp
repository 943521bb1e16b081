/*
 * Holds delayed calls in one unsorted list and fires the due ones from RunDue. Cancelling only
 * marks an entry; marked entries and those whose owner is gone are erased at the end of a pass.
 * Each entry has a unique sequence number, which breaks ties and finds the entry again while the
 * list changes.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace qv {

void DelayedCalls::Schedule(Component* owner, const MethodKey& key, std::function<void()> call, double due,
                            double repeat) {
    m_calls.push_back({Ref<Component>(owner), owner, key, std::move(call), due, repeat, m_nextSeq++, false});
}

void DelayedCalls::Cancel(const Component* owner, const MethodKey& key) {
    for (Call& c : m_calls) {
        // Marking instead of erasing lets a running call cancel others without shifting the list
        // under RunDue.
        if (c.ownerRaw == owner && c.key == key) c.cancelled = true;
    }
}

void DelayedCalls::CancelAll(const Component* owner) {
    for (Call& c : m_calls) {
        if (c.ownerRaw == owner) c.cancelled = true;
    }
}

bool DelayedCalls::IsPending(const Component* owner, const MethodKey& key) const {
    // The owner test leaves out calls of a destroyed component, whose address a new one may have
    // reused.
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerRaw == owner && c.key == key && c.owner; });
}

bool DelayedCalls::IsPending(const Component* owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerRaw == owner && c.owner; });
}

std::size_t DelayedCalls::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [](const Call& c) { return !c.cancelled && c.owner; }));
}

void DelayedCalls::RunDue(double now) {
    const std::uint64_t passStart = m_nextSeq;
    // Due calls in order of due time, then of scheduling.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < m_calls.size(); ++i) {
        const Call& c = m_calls[i];
        if (!c.cancelled && c.seq < passStart && c.due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const Call& ca = m_calls[a];
        const Call& cb = m_calls[b];
        return ca.due != cb.due ? ca.due < cb.due : ca.seq < cb.seq;
    });
    // Copy the seqs first: a call may schedule others and reallocate m_calls.
    std::vector<std::uint64_t> seqs;
    seqs.reserve(due.size());
    for (std::size_t i : due) seqs.push_back(m_calls[i].seq);

    for (std::uint64_t seq : seqs) {
        auto it = std::find_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.seq == seq; });
        // An earlier call in this pass may have cancelled this one or cleared the list.
        if (it == m_calls.end() || it->cancelled) continue;
        if (!it->owner) {
            it->cancelled = true;
            continue;
        }
        // Runs a copy, since the call may schedule others and move the entry.
        std::function<void()> fn = it->fn;
        if (it->repeat > 0.0) {
            // Re-armed before it runs, so the call can cancel its own repeat. It fires once per
            // pass however late it is: due 1.0, repeat 0.5, now 2.2 fires once and becomes due at
            // 1.5.
            it->due += it->repeat;
            it->seq = m_nextSeq++;
        } else {
            it->cancelled = true;
        }
        fn();
    }
    std::erase_if(m_calls, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace qv
