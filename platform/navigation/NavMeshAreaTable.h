#pragma once
#include <array>
#include <cstdint>

namespace qv {

/// Maps area ids (0..31) onto the 16 polygon flag bits the path finder filters
/// on. Each area that the mesh actually uses gets a bit of its own, in id order,
/// so any area mask is exact as long as one mesh uses at most 16 areas; past
/// that, the extra areas share the last bit and are filtered together.
class NavMeshAreaTable {
public:
    static constexpr int kFlagBits = 16;

    /// Gives every area set in `usedAreas` its bit. Returns how many used areas came
    /// after the 16th (they share its bit).
    int Assign(std::uint32_t usedAreas);
    std::uint16_t FlagFor(int area) const;
    /// Flags of every used area in `areaMask` (bit i = area i); 0 when none is used.
    std::uint16_t IncludeFlags(std::uint32_t areaMask) const;
    /// Area mask bits that some polygon of the mesh can carry.
    std::uint32_t usedAreas() const { return m_used; }

private:
    std::array<std::uint16_t, 32> m_flags{};
    std::uint32_t m_used = 0;
};

}  // namespace qv
