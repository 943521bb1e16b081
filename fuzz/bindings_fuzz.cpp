// controls.txt is the player's to edit. Any text must parse or be refused, and what
// parses must come back the same after being written out again: the game rewrites
// the file in that format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const qv::Bindings bindings = qv::Bindings::Parse(text, errors);
    if (!errors.empty()) return 0;
    std::string written;
    for (const qv::Binding& binding : bindings.all()) written += qv::Bindings::Format(binding) + "\n";
    std::vector<std::string> again;
    const qv::Bindings reread = qv::Bindings::Parse(written, again);
    if (!again.empty() || reread.all() != bindings.all()) std::abort();
    return 0;
}
