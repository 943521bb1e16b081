/*
 * Finds a free numbered name by testing one number after another against the folder; the naming
 * call is built on the numeric search.
 */
#include "app/runner/Files.h"

#include <filesystem>
#include <system_error>

namespace qv {

namespace fs = std::filesystem;

int Files::FirstFreeNumber(const std::string& folder, const std::string& filename, const std::string& extension,
                           int after) {
    std::error_code ec;
    int n = after;
    do {
        // Incremented before the test: with after = 4 and number 5 taken, the result is 6.
        ++n;
    } while (fs::exists(fs::symlink_status(fs::path(folder) / (filename + std::to_string(n) + "." + extension), ec)));
    return n;
}

std::string Files::GetUniqueFilename(const std::string& folder, const std::string& filename,
                                     const std::string& extension) {
    return filename + std::to_string(FirstFreeNumber(folder, filename, extension));
}

}  // namespace qv
