/*
 * Answers reads from an in-memory cache filled when the file is opened, and writes changes through
 * to SQLite as they are made. A setter updates the cache first, then saves its one value as a
 * single statement. When a save fails, the key goes on an unsaved list, and the next change writes
 * the whole list in one transaction. While there is no connection but opening is still being
 * retried, each change first tries to reconnect. Reads never touch the database, so they keep
 * working whatever state the file is in.
 */
#include "platform/store/SqliteProgressStore.h"

#include <sqlite3.h>

#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/store/ProgressFileOpener.h"
#include "platform/store/ProgressSchema.h"

namespace qv {

SqliteProgressStore::SqliteProgressStore(const std::string& path) {
    ProgressFileOpener::Opened opened = ProgressFileOpener::Open(path);
    // The result is moved out first; m_retrying is then read from the member, not from the
    // moved-from struct.
    m_openResult = std::move(opened.result);
    m_values = std::move(opened.values);
    m_retrying = m_openResult.retryingWrites;
    // So that the first save after a full disk says saving works again.
    m_saveProblemLogged = m_retrying;
    // Without a connection the loaded values still answer reads, and m_retrying decides whether
    // later changes try to open the file again.
    if (!opened.db) return;
    if (const std::string problem = UseConnection(std::move(opened.db)); !problem.empty()) {
        m_openResult.status = ProgressOpenStatus::ReadOnly;
        m_openResult.reason = problem;
        Log::Error("Progress can't be saved to " + m_openResult.path + ": " + m_openResult.reason +
                   ". The game goes on with the progress saved so far, but changes made now will be lost when you "
                   "quit.");
        Notices::Post("Progress can't be saved (" + problem + ").");
    }
}

// Takes over the connection and prepares every statement, returning an empty string on success or
// a description of the first failure. Both callers arrive with m_db null, so no statement of an
// earlier connection is alive when m_db is replaced. On failure m_db is null again.
std::string SqliteProgressStore::UseConnection(SqliteConnection connection) {
    m_db = std::move(connection);
    sqlite3* db = m_db.get();
    m_upsertInt = SqliteStatement(db, ProgressSchema::kUpsertInt);
    m_upsertString = SqliteStatement(db, ProgressSchema::kUpsertString);
    m_deleteInts = SqliteStatement(db, ProgressSchema::kDeleteInts);
    m_deleteStrings = SqliteStatement(db, ProgressSchema::kDeleteStrings);
    m_begin = SqliteStatement(db, "BEGIN IMMEDIATE");
    m_commit = SqliteStatement(db, "COMMIT");
    m_rollback = SqliteStatement(db, "ROLLBACK");
    SqliteStatement* const statements[] = {&m_upsertInt, &m_upsertString, &m_deleteInts, &m_deleteStrings,
                                           &m_begin,     &m_commit,       &m_rollback};
    int failure = SQLITE_OK;
    for (const SqliteStatement* statement : statements) {
        if (!statement->IsReady() && failure == SQLITE_OK) failure = statement->PrepareResult();
    }
    if (failure == SQLITE_OK) return {};
    // The description needs the open connection, so it is made before the reset; the statements
    // are dropped before the connection they belong to.
    std::string problem = SqliteStatement::Describe(db, failure);
    for (SqliteStatement* statement : statements) *statement = SqliteStatement();
    m_db.reset();
    return problem;
}

// While the file couldn't be opened for writing (a full disk at start), every change
// tries again; once it opens, everything changed so far is saved in one go.
void SqliteProgressStore::RetryOpening() {
    ProgressFileOpener::Reconnected reconnected = ProgressFileOpener::Reconnect(m_openResult.path);
    if (!reconnected.db) {
        if (reconnected.giveUp) {
            m_retrying = false;
            Log::Error("Progress can't be saved to " + m_openResult.path + ": " + reconnected.reason +
                       ". Changes made now will be lost when you quit.");
            Notices::Post("Progress can't be saved: " + reconnected.reason + ".");
        }
        return;
    }
    // m_retrying stays true here, so the next change tries again.
    if (const std::string problem = UseConnection(std::move(reconnected.db)); !problem.empty()) return;
    m_retrying = false;
    m_openResult.status = ProgressOpenStatus::Opened;
    m_openResult.retryingWrites = false;
    // If this save fails, the connection is kept and the unsaved lists stay filled, so later
    // changes go through SaveAllUnsaved instead of reconnecting.
    SaveAllUnsaved();
}

// Statements are members declared after m_db, so they are finalized before it closes.
SqliteProgressStore::~SqliteProgressStore() = default;

int SqliteProgressStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = m_values.FindInt(key);
    return value ? *value : defaultValue;
}

void SqliteProgressStore::SetInt(std::string_view key, int value) {
    if (!m_values.PutInt(key, value)) return;
    if (!m_db) {
        if (!m_retrying) return;
        // The key is listed before reconnecting because a successful reconnect saves from the
        // lists straight away.
        m_unsavedInts.emplace(key);
        RetryOpening();
        return;
    }
    // Earlier unsaved work must go along with this change. If a DeleteAll is still pending, for
    // example, a value written on its own now would be wiped when the delete finally ran.
    if (!NothingUnsaved()) {
        m_unsavedInts.emplace(key);
        SaveAllUnsaved();
        return;
    }
    m_upsertInt.BindInt64(2, value);
    if (!Save(m_upsertInt, key)) m_unsavedInts.emplace(key);
}

std::string SqliteProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = m_values.FindString(key);
    return value ? *value : std::string(defaultValue);
}

void SqliteProgressStore::SetString(std::string_view key, std::string_view value) {
    if (!m_values.PutString(key, value)) return;
    if (!m_db) {
        if (!m_retrying) return;
        m_unsavedStrings.emplace(key);
        RetryOpening();
        return;
    }
    if (!NothingUnsaved()) {
        m_unsavedStrings.emplace(key);
        SaveAllUnsaved();
        return;
    }
    m_upsertString.BindText(2, value);
    if (!Save(m_upsertString, key)) m_unsavedStrings.emplace(key);
}

bool SqliteProgressStore::HasKey(std::string_view key) const { return m_values.HasKey(key); }

void SqliteProgressStore::DeleteAll() {
    m_values.Clear();
    // Keys waiting to be saved no longer matter, since the pending clear covers them.
    m_unsavedInts.clear();
    m_unsavedStrings.clear();
    // With no way to write, only memory is cleared and the file keeps its rows.
    if (!m_db && !m_retrying) return;
    m_clearUnsaved = true;
    if (m_db) {
        SaveAllUnsaved();
    } else {
        RetryOpening();
    }
}

bool SqliteProgressStore::IsSaving() const { return m_db && NothingUnsaved(); }

bool SqliteProgressStore::NothingUnsaved() const {
    return m_unsavedInts.empty() && m_unsavedStrings.empty() && !m_clearUnsaved;
}

// The common case: one changed value (already bound as ?2), one statement,
// committed on its own.
bool SqliteProgressStore::Save(SqliteStatement& upsert, std::string_view key) {
    upsert.BindText(1, key);
    const int code = upsert.Run();
    if (code == SQLITE_DONE) return true;
    ReportSaveProblem(code);
    // SQLite rolls back by itself on some errors, so ROLLBACK runs only if a transaction is still
    // open.
    if (!sqlite3_get_autocommit(m_db.get())) m_rollback.Run();
    return false;
}

// Writes the pending clear and all listed keys in one transaction; the first failing step skips
// the rest. The lists hold keys only, and values come from the cache: if "coins" fails to save at
// 5 and is then set to 7, only 7 is written.
void SqliteProgressStore::SaveAllUnsaved() {
    int code = m_begin.Run();
    // Deletes come before the upserts so that values set after DeleteAll survive.
    if (code == SQLITE_DONE && m_clearUnsaved) code = m_deleteInts.Run();
    if (code == SQLITE_DONE && m_clearUnsaved) code = m_deleteStrings.Run();
    for (auto it = m_unsavedInts.begin(); code == SQLITE_DONE && it != m_unsavedInts.end(); ++it) {
        const int* value = m_values.FindInt(*it);
        if (!value) continue;
        m_upsertInt.BindText(1, *it);
        m_upsertInt.BindInt64(2, *value);
        code = m_upsertInt.Run();
    }
    for (auto it = m_unsavedStrings.begin(); code == SQLITE_DONE && it != m_unsavedStrings.end(); ++it) {
        const std::string* value = m_values.FindString(*it);
        if (!value) continue;
        m_upsertString.BindText(1, *it);
        m_upsertString.BindText(2, *value);
        code = m_upsertString.Run();
    }
    if (code == SQLITE_DONE) code = m_commit.Run();
    if (code != SQLITE_DONE) {
        ReportSaveProblem(code);
        if (!sqlite3_get_autocommit(m_db.get())) m_rollback.Run();
        return;
    }
    // Emptied only after the commit succeeded; a failure above leaves everything listed for the
    // next try.
    m_unsavedInts.clear();
    m_unsavedStrings.clear();
    m_clearUnsaved = false;
    if (m_saveProblemLogged) {
        m_saveProblemLogged = false;
        Log::Info("Progress is being saved to " + m_openResult.path + " again; nothing was lost.");
        Notices::Post("Progress is being saved again; nothing was lost.");
    }
}

// Called before any rollback, which would replace the system error we describe.
void SqliteProgressStore::ReportSaveProblem(int code) {
    // One report per run of failures: the flag stays set until SaveAllUnsaved succeeds, so ten
    // failed changes in a row give one notice.
    if (m_saveProblemLogged) return;
    m_saveProblemLogged = true;
    const std::string problem = SqliteStatement::Describe(m_db.get(), code);
    Log::Error("Progress can't be saved to " + m_openResult.path + ": " + problem +
               ". The game goes on, and saving is tried again with every change; until it works, changes are lost "
               "when you quit.");
    Notices::Post("Progress can't be saved right now (" + problem + "); saving is tried again with every change.");
}

}  // namespace qv
