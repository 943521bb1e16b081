// The command line: the input is split at NUL bytes into arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/runner/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first word fills the program-name slot, so fuzzed words start at argv[1].
    std::vector<std::string> words{"qorvan"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    // No NUL ends the last word, so it is pushed here, even when empty.
    words.push_back(word);
    // Filled only once words has stopped growing, since another push_back could move the strings.
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    const qv::OptionsResult result = qv::ParseOptions(static_cast<int>(argv.size()), argv.data());
    (void)result.ok();
    return 0;
}
