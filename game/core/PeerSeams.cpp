/*
 * Keeps one process-wide list of recorded seams, which Add extends and All exposes, and turns type
 * ids into short class names for printing.
 */
#include "game/core/PeerSeams.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qv {
namespace {

// Filled while the program's constants are initialised, before anything reads it.
std::vector<PeerSeam>& Registry() {
    // Built on the first call, so an Add that runs during static initialisation elsewhere finds a
    // constructed vector.
    static std::vector<PeerSeam> seams;
    return seams;
}

}  // namespace

const std::vector<PeerSeam>& PeerSeams::All() { return Registry(); }

bool PeerSeams::Add(const PeerSeam& seam) {
    std::vector<PeerSeam>& seams = Registry();
    // The function pointers take no part in the match; the first record for a consumer, peer and
    // place stays.
    const bool known = std::any_of(seams.begin(), seams.end(), [&](const PeerSeam& s) {
        return s.consumer == seam.consumer && s.peer == seam.peer && s.where == seam.where;
    });
    if (!known) seams.push_back(seam);
    return true;
}

std::string PeerSeams::ClassName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string PeerSeam::Name() const { return PeerSeams::ClassName(consumer) + " -> " + PeerSeams::ClassName(peer); }

}  // namespace qv
