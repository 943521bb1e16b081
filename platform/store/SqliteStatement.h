#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

/// Closes a progress-file connection (after its statements are gone).
struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

/// One prepared statement on the progress file. Keys and values only ever reach
/// SQLite through the Bind calls, never as part of the SQL text.
class SqliteStatement {
public:
    SqliteStatement() = default;
    /// Prepares `sql`; PrepareResult() holds the SQLite result code.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool IsReady() const { return m_statement != nullptr; }
    int PrepareResult() const { return m_prepareResult; }

    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    /// Steps once and returns the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int Step();
    /// Steps to the end, then resets and clears the bindings; returns SQLITE_DONE on success.
    int Run();
    void Reset();

    std::int64_t ColumnInt64(int column) const;
    /// Text of the current row's column, valid until the next Step or Reset.
    std::string_view ColumnText(int column) const;

    /// The message for a failed call on `db`: what it means for the player's progress,
    /// then SQLite's own words and the system error when there is one.
    static std::string Describe(sqlite3* db, int resultCode);

private:
    sqlite3_stmt* m_statement = nullptr;
    int m_prepareResult = 0;
};

}  // namespace qv
