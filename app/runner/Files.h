#pragma once
#include <string>

namespace qv {

/// Numbered file names in a folder: "screenshot1.png", "screenshot2.png", ...
class Files {
public:
    /// The first free name folder/filename + n + "." + extension for n = 1, 2, 3, ...,
    /// returned as filename + n (no folder, no extension).
    static std::string GetUniqueFilename(const std::string& folder, const std::string& filename,
                                         const std::string& extension);
    /// The first n after `after` for which folder/filename + n + "." + extension is free
    /// (a dangling symbolic link counts as taken).
    static int FirstFreeNumber(const std::string& folder, const std::string& filename, const std::string& extension,
                               int after = 0);
};

}  // namespace qv
