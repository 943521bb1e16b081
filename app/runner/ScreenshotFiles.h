#pragma once
#include <string>
#include <string_view>

namespace qv {

/// Where screenshots go and how they reach the disk, for the F9 key and the script's
/// `screenshot FILE` alike. They live in the data directory's "screenshots" folder
/// (made when first needed); a script may name an absolute path instead. A file is
/// written to a temporary name beside it, flushed and renamed over the real name, so
/// a crash never leaves half a picture, and never through a symbolic link: a link
/// where the file or the folders below the data directory should be is refused.
class ScreenshotFiles {
public:
    /// The folder under the data directory.
    static constexpr std::string_view kFolder = "screenshots";

    /// What is wrong with a script's FILE before anything plays ("" when it is fine):
    /// empty, a folder, or a relative path that climbs out with "..".
    static std::string CheckScriptName(std::string_view file);
    /// The file a script's FILE stands for: an absolute path as given, a relative one
    /// under `dataDir`/screenshots. Empty with `error` when it can't be used.
    static std::string ForScript(const std::string& dataDir, std::string_view file, std::string& error);

    /// The next free numbered file, `dataDir`/screenshots/screenshotN.png with N after
    /// `counter` (which is moved on to N: numbers are never reused in one run).
    static std::string NextNumbered(const std::string& dataDir, int& counter, std::string& error);

    /// Writes `bytes` to `path` through a temporary file and a rename. False with
    /// `error` (naming the file) when that fails or `path` is a symbolic link.
    static bool Write(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace qv
