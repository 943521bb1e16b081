#pragma once
#include <string>

#include "platform/store/ProgressCache.h"
#include "platform/store/ProgressOpenResult.h"
#include "platform/store/SqliteStatement.h"

namespace qv {

/// Opens the progress file for SqliteProgressStore and loads every stored value.
///
/// In order: missing folders are created; an existing file is checked (format
/// marks, `PRAGMA quick_check`, then every stored value is read); a damaged or
/// foreign file is set aside as `<file>.damaged-N` with its -wal/-shm and a fresh
/// file is started; a file written by a newer game is left alone; a read-only
/// file or folder still gives its values, without saving. The file is then put in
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

    /// Milliseconds a write waits for another program holding the file before giving up.
    static constexpr int kBusyTimeoutMs = 100;

private:
    explicit ProgressFileOpener(const std::string& path);

    Opened Run();
    Opened Finish(ProgressOpenStatus status, std::string reason, bool fresh = false);
    Opened MemoryOnly(std::string reason);
    Opened UseForWrites(SqliteConnection db, bool empty);
    Opened ReadWithoutSaving(const std::string& reason);
    Opened SetAsideAndStartFresh(const std::string& damage);

    Opened m_opened;
};

}  // namespace qv
