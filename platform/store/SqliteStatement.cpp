/*
 * Wraps SQLite's C calls so that each prepared statement has exactly one owner. A caller binds
 * parameters, counted from 1, and then either calls Run for a write or steps through rows and
 * reads their columns. Run leaves the statement ready for reuse but with its bindings cleared, so
 * each run needs them bound afresh. Describe turns a result code into text for the log.
 */
#include "platform/store/SqliteStatement.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace qv {
namespace {

// Expects a primary code; an extended one would fall through to the default.
const char* Meaning(int primaryCode) {
    switch (primaryCode) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_READONLY: return "the file or its folder is read-only";
        case SQLITE_CANTOPEN: return "the file can't be opened or created there";
        case SQLITE_PERM: return "the game isn't allowed to write there";
        case SQLITE_IOERR: return "the disk reported an error";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the file";
        case SQLITE_NOMEM: return "the computer ran out of memory";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return "the file is damaged";
        default: return "the file can't be used";
    }
}

}  // namespace

// The v2 call tolerates statements that are still open: the connection then lingers until the last
// one is finalized.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    m_prepareResult = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (m_prepareResult != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

// Finalizing null does nothing, so empty and moved-from statements need no check.
SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_statement); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)), m_prepareResult(other.m_prepareResult) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test, self-assignment would finalize the statement and then keep the dead
    // pointer.
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_prepareResult = other.m_prepareResult;
    }
    return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before the
    // statement runs.
    sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(m_statement, index, static_cast<sqlite3_int64>(value));
}

int SqliteStatement::Step() { return m_statement ? sqlite3_step(m_statement) : SQLITE_MISUSE; }

int SqliteStatement::Run() {
    int result = Step();
    while (result == SQLITE_ROW) result = Step();
    // The result is already held in `result`, so resetting can't replace it.
    Reset();
    return result;
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(m_statement, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its size because fetching may convert the value, which changes
    // the byte count.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return text ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

std::string SqliteStatement::Describe(sqlite3* db, int resultCode) {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff gives 10, SQLITE_IOERR. The full code still goes to sqlite3_errstr for the finer
    // wording.
    const int primary = resultCode & 0xff;
    std::string text = Meaning(primary);
    text += " (";
    text += sqlite3_errstr(resultCode);
    // The system error is only worth showing where the disk or the file system said no.
    const bool fromSystem =
        primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_FULL || primary == SQLITE_PERM;
    if (db && fromSystem && sqlite3_system_errno(db) != 0) {
        text += ", ";
        text += std::strerror(sqlite3_system_errno(db));
    }
    text += ")";
    return text;
}

}  // namespace qv
