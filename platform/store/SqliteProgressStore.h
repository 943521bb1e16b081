#pragma once
#include <functional>
#include <set>
#include <string>

#include "platform/store/ProgressCache.h"
#include "platform/store/ProgressOpenResult.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/SqliteStatement.h"

namespace qv {

/// Progress saved in a SQLite file (see ProgressSchema for the layout and
/// ProgressFileOpener for what happens to missing, damaged or read-only files).
///
/// Every value is cached in memory and reads come from the cache. A write that
/// changes a value is committed to the file at once, as its own transaction; a
/// write of the value already stored touches nothing.
///
/// The file runs in WAL mode with synchronous=NORMAL: a commit is complete once its
/// WAL frames are handed to the operating system, so a crash or kill of the game
/// never loses a committed value. Only a power cut or an OS crash can take back the
/// last few commits (never damaging the file); FULL would cover that too at about
/// five times the cost of every write.
///
/// When a write fails (disk full, file made read-only) play goes on from the cache,
/// one error is logged (and shown as a notice), and every later write tries again to
/// save all that is unsaved; the first success logs that saving works again. A file
/// that couldn't be opened for writing at all (a full disk at start) is read as it is
/// and every change tries again to open it for writing.
class SqliteProgressStore final : public ProgressStore {
public:
    /// Opens or creates the progress file at `path`; OpenResult() says what happened.
    explicit SqliteProgressStore(const std::string& path);
    ~SqliteProgressStore() override;

    const ProgressOpenResult& OpenResult() const { return m_openResult; }

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteAll() override;
    bool IsSaving() const override;

private:
    /// "" when the statements on `connection` are ready, else why not (and no connection is kept).
    std::string UseConnection(SqliteConnection connection);
    void RetryOpening();
    bool NothingUnsaved() const;
    bool Save(SqliteStatement& upsert, std::string_view key);
    void SaveAllUnsaved();
    void ReportSaveProblem(int code);

    ProgressOpenResult m_openResult;
    ProgressCache m_values;
    SqliteConnection m_db;
    SqliteStatement m_upsertInt;
    SqliteStatement m_upsertString;
    SqliteStatement m_deleteInts;
    SqliteStatement m_deleteStrings;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;
    std::set<std::string, std::less<>> m_unsavedInts;
    std::set<std::string, std::less<>> m_unsavedStrings;
    /// DeleteAll has not reached the file yet.
    bool m_clearUnsaved = false;
    /// The current failure to save was logged; cleared when saving works again.
    bool m_saveProblemLogged = false;
    /// The file couldn't be opened for writing yet; each change tries again.
    bool m_retrying = false;
};

}  // namespace qv
