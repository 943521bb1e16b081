/*
 * Turns a name into an int id, hashing in uint32_t so that overflow wraps with defined behaviour.
 */
#include "platform/animation/AnimatorHash.h"

#include <cstdint>

namespace qv {

int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace qv
