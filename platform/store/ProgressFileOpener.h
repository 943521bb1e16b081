#pragma once
#include <string>

#include "platform/store/ProgressCache.h"
#include "platform/store/ProgressOpenResult.h"
#include "platform/store/SqliteStatement.h"

namespace qv {

/// Opens the progress file for SqliteProgressStore and loads every stored value.
///
/// In order: missing folders are created; an existing file is checked (format
/// marks, every stored value is read, then `PRAGMA integrity_check`); a damaged or
/// foreign file is set aside as `<file>.damaged-N` with its -wal/-shm and a fresh
/// file is started (carrying over the values of a file whose rows all read but whose
/// structure is wrong); a file written by a newer game is left alone; a read-only
/// file or folder, or a disk too full to open the file for writing, still gives its
/// values, without saving (for the full disk, saving is tried again later). The file is then put in
/// WAL mode with synchronous=NORMAL. Logs one line saying what happened.
class ProgressFileOpener {
public:
    struct Opened {
        /// Writable connection; null when changes can't be saved.
        SqliteConnection db;
        ProgressCache values;
        ProgressOpenResult result;
    };

    static Opened Open(const std::string& path);

    /// A later try to open the progress file for writing, after Open gave ReadOnly with
    /// retryingWrites: checks that the file is still ours and prepares it for writes.
    struct Reconnected {
        /// Writable connection; null when it didn't work.
        SqliteConnection db;
        /// Why it didn't work.
        std::string reason;
        /// It will never work (the file is no longer ours): stop trying.
        bool giveUp = false;
    };
    static Reconnected Reconnect(const std::string& path);

    /// Milliseconds a write waits for another program holding the file before giving up.
    static constexpr int kBusyTimeoutMs = 100;

private:
    explicit ProgressFileOpener(const std::string& path);

    Opened Run();
    Opened Finish(ProgressOpenStatus status, std::string reason, bool fresh = false);
    Opened MemoryOnly(std::string reason);
    Opened UseForWrites(SqliteConnection db, bool empty);
    Opened ReadWithoutSaving(const std::string& reason);
    Opened SetAsideAndStartFresh(const std::string& damage, bool carryValues);

    Opened m_opened;
};

}  // namespace qv
