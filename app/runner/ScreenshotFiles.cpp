/*
 * Settles where a screenshot goes and puts its bytes there. ForScript or NextNumbered first yields
 * a path, making the folders it needs, and Write then fills a temporary file in the same folder
 * and renames it to that path. The path functions report failure with an empty string and Write
 * with false, the reason being left in `error`.
 */
#include "app/runner/ScreenshotFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/runner/Files.h"

namespace qv {
namespace fs = std::filesystem;
namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Makes `dir` (one level) unless it is there; refuses a link or a file in its place.
std::string EnsureFolder(const fs::path& dir) {
    std::error_code ec;
    // symlink_status looks at the entry itself; plain status would follow a link and report the
    // folder behind it.
    const fs::file_status status = fs::symlink_status(dir, ec);
    if (fs::is_symlink(status)) {
        return Quoted(dir) + " is a symbolic link; screenshots are never written through one";
    }
    if (fs::is_directory(status)) return "";
    if (fs::exists(status)) return Quoted(dir) + " is not a folder";
    // create_directory also returns false, with no error code, when the folder has appeared since
    // the check above, so only a real error code counts as failure.
    if (!fs::create_directory(dir, ec) && ec) return "can't make the folder " + Quoted(dir) + ": " + ec.message();
    return "";
}

// Makes base/relativeDir one folder at a time, so no link on the way is followed.
std::string EnsureFolders(const fs::path& base, const fs::path& relativeDir) {
    if (std::string problem = EnsureFolder(base); !problem.empty()) return problem;
    fs::path at = base;
    for (const fs::path& part : relativeDir) {
        if (part.empty() || part == ".") continue;
        at /= part;
        if (std::string problem = EnsureFolder(at); !problem.empty()) return problem;
    }
    return "";
}

// Reads errno, so it has to be called right after the system call that failed.
std::string SystemError(const std::string& what, const fs::path& path) {
    return "can't " + what + " " + Quoted(path) + ": " + std::strerror(errno);
}

}  // namespace

std::string ScreenshotFiles::CheckScriptName(std::string_view file) {
    if (file.empty()) return "FILE can't be empty";
    const fs::path path(file);
    // A path ending in '/', such as "shots/", has no file name part.
    if (!path.has_filename()) return "FILE '" + std::string(file) + "' names a folder, not a file";
    if (path.is_absolute()) return "";
    // Whole path parts are compared, so "a..b.png" passes, while "a/../b.png" is refused even
    // though it would end up inside the folder.
    for (const fs::path& part : path) {
        if (part == "..") {
            return "FILE '" + std::string(file) + "' climbs out of the screenshots folder with '..'" +
                   "; give a name inside it or an absolute path";
        }
    }
    return "";
}

std::string ScreenshotFiles::ForScript(const std::string& dataDir, std::string_view file, std::string& error) {
    if (std::string problem = CheckScriptName(file); !problem.empty()) {
        error = problem;
        return "";
    }
    const fs::path path(file);
    if (path.is_absolute()) return path.string();
    if (dataDir.empty()) {
        error = "there is no data directory to keep screenshots in";
        return "";
    }
    const fs::path base = fs::path(dataDir) / kFolder;
    // Only the screenshots folder and those below it are made; `dataDir` itself must already
    // exist, since each step creates a single level.
    if (std::string problem = EnsureFolders(base, path.parent_path()); !problem.empty()) {
        error = problem;
        return "";
    }
    return (base / path).string();
}

std::string ScreenshotFiles::NextNumbered(const std::string& dataDir, int& counter, std::string& error) {
    if (dataDir.empty()) {
        error = "there is no data directory to keep screenshots in";
        return "";
    }
    const fs::path base = fs::path(dataDir) / kFolder;
    if (std::string problem = EnsureFolder(base); !problem.empty()) {
        error = problem;
        return "";
    }
    // The counter changes only once the folder is usable, so a failed call leaves it as it was.
    counter = Files::FirstFreeNumber(base.string(), "screenshot", "png", counter);
    return (base / ("screenshot" + std::to_string(counter) + ".png")).string();
}

bool ScreenshotFiles::Write(const std::string& path, std::string_view bytes, std::string& error) {
    static std::atomic<unsigned> serial{0};
    const fs::path target(path);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_symlink(status)) {
        error = "can't write the screenshot " + Quoted(target) + ": it is a symbolic link";
        return false;
    }
    if (fs::is_directory(status)) {
        error = "can't write the screenshot " + Quoted(target) + ": it is a folder";
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The temporary file sits beside the target because a rename can't cross file systems. The
    // process id and the serial number keep the names of simultaneous writers apart.
    const fs::path temporary = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" +
                                         std::to_string(serial.fetch_add(1)));
    // O_EXCL makes the open fail if anything already has the temporary name, so an existing file
    // is never overwritten here.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = SystemError("write the screenshot", target) + " (is the folder there and writable?)";
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    // A write may take only part of the bytes or be interrupted by a signal, so the loop goes on
    // from what has been written so far.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = SystemError("write the screenshot", target);
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data is flushed before the rename, so that the final name is not given to a file whose
    // contents are still waiting to be written.
    if (ok && ::fsync(fd) != 0) {
        error = SystemError("flush the screenshot", target);
        ok = false;
    }
    // The file is closed whatever happened before, but a close error is reported only if there is
    // no earlier one to keep.
    if (::close(fd) != 0 && ok) {
        error = SystemError("close the screenshot", target);
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = SystemError("put the screenshot in place at", target);
        ok = false;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace qv
