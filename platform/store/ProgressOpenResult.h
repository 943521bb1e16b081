#pragma once
#include <cstddef>
#include <string>

namespace qv {

/// How opening a progress file went.
enum class ProgressOpenStatus {
    Opened,      ///< the file was opened or created; progress is saved
    Recovered,   ///< the old file was damaged or foreign: kept at movedAsidePath, a fresh file started
    ReadOnly,    ///< saved values were loaded, but changes can't be saved (see reason)
    MemoryOnly,  ///< no usable file: play runs on values in memory only (see reason)
};

/// What Prefs::OpenFile / SqliteProgressStore did with the progress file.
struct ProgressOpenResult {
    ProgressOpenStatus status = ProgressOpenStatus::MemoryOnly;
    std::string path;
    /// Where a damaged or foreign file was kept; empty when nothing was moved.
    std::string movedAsidePath;
    /// Why the file was set aside, or why progress can't be saved; empty when all is well.
    std::string reason;
    /// The file is our progress file but couldn't be written when it was opened (a full
    /// disk, a failing drive): changes are kept, and every later change tries again to
    /// open it for writing and save them all.
    bool retryingWrites = false;
    /// How many values read from a damaged file were carried over into the fresh one.
    std::size_t carriedOver = 0;
};

}  // namespace qv
