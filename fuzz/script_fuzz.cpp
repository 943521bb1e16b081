// Automation scripts come from the command line: any text must parse to a script or
// to a list of errors, never crash or hang the parser.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/runner/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const qv::Script script = qv::Script::Parse(text);
    (void)script.ok();
    return 0;
}
