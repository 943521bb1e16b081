#include "platform/core/Object.h"

namespace qv {

std::vector<std::uint32_t> Object::s_generations;
std::vector<std::uint32_t> Object::s_freeSlots;
std::size_t Object::s_liveCount = 0;

Object::Object() {
    if (!s_freeSlots.empty()) {
        m_slot = s_freeSlots.back();
        s_freeSlots.pop_back();
    } else {
        m_slot = static_cast<std::uint32_t>(s_generations.size());
        s_generations.push_back(1);
    }
    m_generation = s_generations[m_slot];
    ++s_liveCount;
}

Object::~Object() {
    // Bumping the generation makes every handle to this slot read empty from now on.
    ++s_generations[m_slot];
    if (s_generations[m_slot] == 0) s_generations[m_slot] = 1;
    s_freeSlots.push_back(m_slot);
    --s_liveCount;
}

}  // namespace qv
