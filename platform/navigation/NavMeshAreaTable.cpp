/*
 * Hands out path filter bits to the areas in use and combines them for area masks; before Assign
 * has run, all lookups give 0.
 */
#include "platform/navigation/NavMeshAreaTable.h"

namespace qv {

int NavMeshAreaTable::Assign(std::uint32_t usedAreas) {
    m_flags.fill(0);
    m_used = usedAreas;
    int next = 0;
    int shared = 0;
    for (int area = 0; area < 32; ++area) {
        if (!(usedAreas & (1u << area))) continue;
        if (next >= kFlagBits) ++shared;
        // Used areas 0, 2 and 5 get bits 0, 1 and 2. From the 17th used area on, bit 15 is reused
        // and counted as shared.
        const int bit = next < kFlagBits ? next : kFlagBits - 1;
        m_flags[static_cast<std::size_t>(area)] = static_cast<std::uint16_t>(1u << bit);
        ++next;
    }
    return shared;
}

std::uint16_t NavMeshAreaTable::FlagFor(int area) const {
    if (area < 0 || area >= 32) return 0;
    return m_flags[static_cast<std::size_t>(area)];
}

std::uint16_t NavMeshAreaTable::IncludeFlags(std::uint32_t areaMask) const {
    std::uint16_t flags = 0;
    for (int area = 0; area < 32; ++area) {
        if (areaMask & (1u << area))
            flags = static_cast<std::uint16_t>(flags | m_flags[static_cast<std::size_t>(area)]);
    }
    return flags;
}

}  // namespace qv
