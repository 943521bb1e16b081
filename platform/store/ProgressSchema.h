#pragma once

namespace qv {

/// Layout of the progress file.
///
/// Ints and strings live in two tables, so an int and a string under the same key
/// never overwrite each other. Keys compare byte for byte (SQLite's BINARY
/// collation): "Coins" and "coins" are different keys. STRICT tables refuse values
/// of the wrong type should a tool edit the file.
///
/// `PRAGMA application_id` marks the file as ours and `PRAGMA user_version` holds the
/// format version. A file of a newer format is left untouched (the player may go
/// back to the newer game) and this session runs in memory. Format 1 is the first;
/// a game that changes the layout raises kVersion and migrates older files.
struct ProgressSchema {
    static constexpr int kVersion = 1;
    /// "QVpr"
    static constexpr int kApplicationId = 0x51567072;

    static constexpr const char* kCreate =
        "CREATE TABLE progress_int (key TEXT NOT NULL PRIMARY KEY, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
        "CREATE TABLE progress_string (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL) STRICT, WITHOUT ROWID;";
    static constexpr const char* kSelectInts = "SELECT key, value FROM progress_int";
    static constexpr const char* kSelectStrings = "SELECT key, value FROM progress_string";
    static constexpr const char* kUpsertInt =
        "INSERT INTO progress_int (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    static constexpr const char* kUpsertString =
        "INSERT INTO progress_string (key, value) VALUES (?1, ?2) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    static constexpr const char* kDeleteInts = "DELETE FROM progress_int";
    static constexpr const char* kDeleteStrings = "DELETE FROM progress_string";
};

}  // namespace qv
