#pragma once
#include <atomic>
#include <cstdint>

namespace qv {

/// A number drawn when an object is made, a copy drawing its own: it orders objects the
/// same way on every run of the same play, where their addresses follow the heap (which
/// other threads' work and the allocator's history move around).
class CreationOrder {
public:
    CreationOrder() : m_value(Next()) {}
    CreationOrder(const CreationOrder&) : m_value(Next()) {}
    /// An object assigned to keeps the place it was made in.
    CreationOrder& operator=(const CreationOrder&) { return *this; }

    std::uint64_t value() const { return m_value; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> next{0};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    std::uint64_t m_value;
};

}  // namespace qv
