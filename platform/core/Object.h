#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// Base of everything that lives in a scene (objects and components). Each live
/// object holds a slot in a generation table, so weak handles can tell when the
/// object they point at has been destroyed, even if its memory is reused.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t Slot() const { return m_slot; }
    std::uint32_t Generation() const { return m_generation; }

    /// True while `slot` still holds the object of that generation.
    static bool IsLive(std::uint32_t slot, std::uint32_t generation) {
        return slot < s_generations.size() && s_generations[slot] == generation;
    }
    /// Number of live objects and components (for the debug overlay and tests).
    static std::size_t LiveCount() { return s_liveCount; }

private:
    std::uint32_t m_slot;
    std::uint32_t m_generation;

    static std::vector<std::uint32_t> s_generations;
    static std::vector<std::uint32_t> s_freeSlots;
    static std::size_t s_liveCount;
};

}  // namespace qv
