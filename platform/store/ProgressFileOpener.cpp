#include "platform/store/ProgressFileOpener.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/store/ProgressSchema.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// What CheckFile concluded. Damaged leads to the file being moved aside, so it is kept for content
// that is proved wrong; Unreadable covers other errors, such as a locked file, and leaves the file
// in place.
enum class Verdict { Usable, Empty, Damaged, Newer, Unreadable };

struct Check {
    Verdict verdict = Verdict::Unreadable;
    std::string reason;
    int code = SQLITE_OK;
    /// Damaged, but every stored value could still be read (into the caller's values):
    /// they are carried over into the fresh file.
    bool valuesRead = false;
};

struct Connection {
    SqliteConnection db;
    int code = SQLITE_OK;
};

// SQLite forms these names by adding the suffix to the database's name, so they have to move
// together with the main file.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxSetAsideCopies = 9999;

// Looks at a link itself and not at its target, so a dangling link still counts as a name in use.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Debian's SQLite reads every file name as a URI, so a name such as "file:x?mode=ro"
// would change how the file is opened. Every byte outside the plain set is escaped.
std::string ToUri(const std::string& path, bool immutable) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    // Unsigned, so that bytes above 0x7F do not become negative indexes into kHex.
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // High four bits first, then the low four: '?' is 0x3F and becomes %3F, so it can't
            // begin a query part.
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    // Added after the escaping, so this is the one '?' that SQLite takes as the start of a query.
    if (immutable) uri += "?immutable=1";
    return uri;
}

Connection Connect(const std::string& path, bool immutable) {
    sqlite3* raw = nullptr;
    const int flags =
        SQLITE_OPEN_URI | (immutable ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    Connection connection;
    connection.code = sqlite3_open_v2(ToUri(path, immutable).c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails; it is kept because the error
    // text is read from it.
    connection.db.reset(raw);
    if (connection.code == SQLITE_OK) {
        // From here on codes carry detail above the low byte, so comparisons with primary codes
        // mask with 0xff first.
        sqlite3_extended_result_codes(raw, 1);
        // Until the file is known to be ours, closing must not fold its WAL into it:
        // a file we set aside has to stay exactly as we found it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(raw, ProgressFileOpener::kBusyTimeoutMs);
    }
    return connection;
}

// Sorts an SQLite error into Damaged or Unreadable. A busy or unwritable file must not count as
// Damaged, because it would then be renamed and replaced by an empty one.
Check Failed(sqlite3* db, int code) {
    // For example, SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    // For a damaged file SQLite's own words say enough; the rest also says what it means for saving.
    return damaged ? Check{Verdict::Damaged, sqlite3_errstr(code), code}
                   : Check{Verdict::Unreadable, SqliteStatement::Describe(db, code), code};
}

// Reads one integer from the first row. No row at all is treated as corruption, since the queries
// used here return a row in a sound file; `out` is written only on success.
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    SqliteStatement statement(db, sql);
    if (!statement.IsReady()) return statement.PrepareResult();
    const int code = statement.Step();
    if (code != SQLITE_ROW) return code == SQLITE_DONE ? SQLITE_CORRUPT : code;
    out = statement.ColumnInt64(0);
    return SQLITE_OK;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads the stored ints (or strings) into `values`; a missing or wrong table means a foreign file.
Check LoadTable(sqlite3* db, const std::string& path, bool ints, ProgressCache& values) {
    SqliteStatement select(db, ints ? ProgressSchema::kSelectInts : ProgressSchema::kSelectStrings);
    if (!select.IsReady()) {
        Check check = Failed(db, select.PrepareResult());
        // Preparing a query on a missing table or column gives SQLITE_ERROR, which Failed would
        // call Unreadable; here it shows that the file is foreign.
        if ((select.PrepareResult() & 0xff) == SQLITE_ERROR) {
            check = {Verdict::Damaged, "its tables are not those of a progress file", select.PrepareResult()};
        }
        return check;
    }
    int code = select.Step();
    for (; code == SQLITE_ROW; code = select.Step()) {
        // The text belongs to SQLite and lasts only until the next Step; the cache makes its own
        // copy.
        const std::string_view key = select.ColumnText(0);
        if (!ints) {
            values.PutString(key, select.ColumnText(1));
            continue;
        }
        std::int64_t value = select.ColumnInt64(1);
        // SQLite integers have 64 bits: a stored 3000000000 is loaded as 2147483647. The file
        // itself keeps the old number.
        if (value < INT_MIN || value > INT_MAX) {
            const std::int64_t clamped = value < INT_MIN ? INT_MIN : INT_MAX;
            Log::Warning("Progress value '" + std::string(key) + "' in " + path + " is out of range (" +
                         std::to_string(value) + "); using " + std::to_string(clamped) + ".");
            value = clamped;
        }
        values.PutInt(key, static_cast<int>(value));
    }
    // The loop also stops on an error, with the rows read so far left in `values`, so the caller
    // has to discard them.
    if (code != SQLITE_DONE) return Failed(db, code);
    return {Verdict::Usable, {}, SQLITE_OK};
}

Check CheckFile(sqlite3* db, const std::string& path, ProgressCache& values) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t tableCount = 0;
    for (auto [sql, out] :
         {std::pair{"PRAGMA application_id", &applicationId}, std::pair{"PRAGMA user_version", &version},
          std::pair{"SELECT count(*) FROM sqlite_schema", &tableCount}}) {
        if (const int code = QueryInt(db, sql, *out); code != SQLITE_OK) return Failed(db, code);
    }
    if (applicationId == 0 && version == 0 && tableCount == 0) return {Verdict::Empty, {}, SQLITE_OK};
    if (applicationId != ProgressSchema::kApplicationId) {
        return {Verdict::Damaged, "it is not a progress file of this game", SQLITE_OK};
    }
    if (version > ProgressSchema::kVersion) {
        return {Verdict::Newer,
                "it was written by a newer version of the game (format " + std::to_string(version) +
                    "; this version reads format " + std::to_string(ProgressSchema::kVersion) +
                    ") and was left as it is",
                SQLITE_OK};
    }
    if (version < 1) return {Verdict::Damaged, "it has no format version", SQLITE_OK};

    ProgressCache loaded;
    for (bool ints : {true, false}) {
        if (Check check = LoadTable(db, path, ints, loaded); check.verdict != Verdict::Usable) return check;
    }
    // The whole check, not quick_check: a key whose bytes changed on disk leaves its row
    // out of key order, which only the full check sees. Such a file still reads, but a
    // later write of that key would go in as a second row and the next start would read
    // the old one. The file is a few KB, so this costs next to nothing.
    SqliteStatement integrityCheck(db, "PRAGMA integrity_check");
    if (!integrityCheck.IsReady()) return Failed(db, integrityCheck.PrepareResult());
    const int code = integrityCheck.Step();
    if (code != SQLITE_ROW) return Failed(db, code);
    values = std::move(loaded);
    if (const std::string_view problem = integrityCheck.ColumnText(0); problem != "ok") {
        Check damaged{Verdict::Damaged, "the integrity check found: " + std::string(problem), SQLITE_CORRUPT};
        damaged.valuesRead = true;
        return damaged;
    }
    return {Verdict::Usable, {}, SQLITE_OK};
}

// A failure of the disk or the file system rather than of the file: it may pass.
bool DiskTrouble(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

// Writes every value of `values` in the open transaction.
int InsertAll(sqlite3* db, const ProgressCache& values) {
    SqliteStatement upsertInt(db, ProgressSchema::kUpsertInt);
    SqliteStatement upsertString(db, ProgressSchema::kUpsertString);
    if (!upsertInt.IsReady()) return upsertInt.PrepareResult();
    if (!upsertString.IsReady()) return upsertString.PrepareResult();
    int code = SQLITE_DONE;
    values.ForEach(
        [&](const std::string& key, int value) {
            if (code != SQLITE_DONE) return;
            upsertInt.BindText(1, key);
            upsertInt.BindInt64(2, value);
            code = upsertInt.Run();
        },
        [&](const std::string& key, const std::string& value) {
            if (code != SQLITE_DONE) return;
            upsertString.BindText(1, key);
            upsertString.BindText(2, value);
            code = upsertString.Run();
        });
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Puts the checked file in WAL mode and, for an empty one, writes the schema and format
// marks, and then `carried` (values saved from a damaged file) in the same transaction.
int PrepareForWrites(sqlite3* db, bool empty, std::string& reason, const ProgressCache* carried = nullptr) {
    {
        SqliteStatement journal(db, "PRAGMA journal_mode=WAL");
        const int code = journal.Step();
        if (code != SQLITE_ROW) {
            reason = SqliteStatement::Describe(db, code);
            return code;
        }
        if (journal.ColumnText(0) != "wal") {
            reason = "the file can't be switched to write-ahead logging (it stays in mode " +
                     std::string(journal.ColumnText(0)) + ")";
            return SQLITE_CANTOPEN;
        }
    }
    int code = Exec(db, "PRAGMA synchronous=NORMAL");
    if (code == SQLITE_OK && empty) {
        const std::string marks = "PRAGMA application_id=" + std::to_string(ProgressSchema::kApplicationId) +
                                  ";PRAGMA user_version=" + std::to_string(ProgressSchema::kVersion) + ";";
        code = Exec(db, "BEGIN IMMEDIATE");
        if (code == SQLITE_OK) code = Exec(db, ProgressSchema::kCreate);
        if (code == SQLITE_OK) code = Exec(db, marks.c_str());
        if (code == SQLITE_OK && carried) code = InsertAll(db, *carried);
        if (code == SQLITE_OK) code = Exec(db, "COMMIT");
        if (code != SQLITE_OK && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    }
    if (code != SQLITE_OK) {
        reason = SqliteStatement::Describe(db, code);
        return code;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return SQLITE_OK;
}

// Renames the file and its side files to the first free `<path>.damaged-N`; never overwrites.
bool SetAside(const std::string& path, std::string& movedTo, std::string& error) {
    int number = 1;
    for (; number <= kMaxSetAsideCopies; ++number) {
        const std::string base = path + ".damaged-" + std::to_string(number);
        // A number is free only if none of the four names exists, because a rename would replace a
        // leftover such as `.damaged-1-wal`.
        bool taken = Exists(base);
        for (const char* side : kSideFiles) taken = taken || Exists(base + side);
        if (!taken) break;
    }
    // The loop ends at 10000 only when all 9999 numbers are taken.
    if (number > kMaxSetAsideCopies) {
        error = "there are already " + std::to_string(kMaxSetAsideCopies) + " damaged copies beside it";
        return false;
    }
    const std::string base = path + ".damaged-" + std::to_string(number);
    std::error_code ec;
    fs::rename(path, base, ec);
    if (ec) {
        error = "it couldn't be moved aside: " + ec.message();
        return false;
    }
    // Set before the side files are tried, so the player is told where the old copy went even if
    // one of those fails.
    movedTo = base;
    for (const char* side : kSideFiles) {
        if (!Exists(path + side)) continue;
        fs::rename(path + side, base + side, ec);
        // A stale -wal beside a fresh file would be replayed into it, so a side file
        // that stays behind means no fresh file is started.
        if (ec) {
            // `side + 1` drops the dash, so "-wal" reads as "wal".
            error = "its " + std::string(side + 1) + " file couldn't be moved aside: " + ec.message();
            return false;
        }
    }
    return true;
}

void Report(const ProgressFileOpener::Opened& opened, bool fresh) {
    const ProgressOpenResult& result = opened.result;
    const std::string retrying =
        result.retryingWrites ? " Saving is tried again with every change, so nothing is lost once there is room." : "";
    switch (result.status) {
        case ProgressOpenStatus::Opened:
            if (fresh) {
                Log::Info("Progress: started a new progress file at " + result.path + ".");
            } else {
                const std::size_t count = opened.values.Size();
                Log::Info("Progress: loaded " + std::to_string(count) + (count == 1 ? " value" : " values") + " from " +
                          result.path + ".");
            }
            break;
        case ProgressOpenStatus::Recovered: {
            const std::string carried =
                result.carriedOver == 0
                    ? " and a fresh progress file was started."
                    : " and a fresh progress file was started with the " + std::to_string(result.carriedOver) +
                          (result.carriedOver == 1 ? " value" : " values") + " that could still be read.";
            Log::Error("Your progress file " + result.path + " was damaged (" + result.reason +
                       "). The old copy was kept at " + result.movedAsidePath + carried);
            Notices::Post(
                "Your progress file was damaged; the old copy was kept at " + result.movedAsidePath +
                (result.carriedOver == 0 ? " and progress starts afresh." : " and what could be read was kept."));
            break;
        }
        case ProgressOpenStatus::ReadOnly:
            Log::Error("Progress can't be saved to " + result.path + ": " + result.reason +
                       ". The game goes on with the progress saved so far, but changes made now will be lost when "
                       "you quit." +
                       retrying);
            Notices::Post("Progress can't be saved right now (" + result.reason + "); your saved progress is loaded" +
                          (result.retryingWrites ? " and saving is tried again." : "."));
            break;
        case ProgressOpenStatus::MemoryOnly: {
            std::string text =
                "Progress can't be saved: the progress file " + result.path + " can't be used: " + result.reason + ".";
            if (!result.movedAsidePath.empty()) text += " The old copy was kept at " + result.movedAsidePath + ".";
            text += " The game goes on, but progress made now will be lost when you quit." + retrying;
            Log::Error(text);
            Notices::Post("Progress can't be saved: " + result.reason + ".");
            break;
        }
    }
}

}  // namespace

ProgressFileOpener::Opened ProgressFileOpener::Open(const std::string& path) { return ProgressFileOpener(path).Run(); }

ProgressFileOpener::Reconnected ProgressFileOpener::Reconnect(const std::string& path) {
    Reconnected out;
    if (Exists(path + "-journal")) {
        out.giveUp = true;
        out.reason = "the file has a rollback journal beside it now";
        return out;
    }
    Connection connection = Connect(path, false);
    if (connection.code != SQLITE_OK) {
        out.reason = SqliteStatement::Describe(connection.db.get(), connection.code);
        return out;
    }
    sqlite3* db = connection.db.get();
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t tableCount = 0;
    for (auto [sql, value] :
         {std::pair{"PRAGMA application_id", &applicationId}, std::pair{"PRAGMA user_version", &version},
          std::pair{"SELECT count(*) FROM sqlite_schema", &tableCount}}) {
        if (const int code = QueryInt(db, sql, *value); code != SQLITE_OK) {
            out.reason = SqliteStatement::Describe(db, code);
            out.giveUp = !DiskTrouble(code);
            return out;
        }
    }
    const bool empty = applicationId == 0 && version == 0 && tableCount == 0;
    if (!empty && (applicationId != ProgressSchema::kApplicationId || version != ProgressSchema::kVersion)) {
        // Something else took the file's place meanwhile: leave it alone.
        out.giveUp = true;
        out.reason = "the file is no longer this game's progress file";
        return out;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        out.reason = "the file is read-only";
        return out;
    }
    if (const int code = PrepareForWrites(db, empty, out.reason); code != SQLITE_OK) {
        out.giveUp = !DiskTrouble(code);
        return out;
    }
    out.db = std::move(connection.db);
    return out;
}

ProgressFileOpener::ProgressFileOpener(const std::string& path) { m_opened.result.path = path; }

ProgressFileOpener::Opened ProgressFileOpener::Run() {
    const std::string& path = m_opened.result.path;
    if (path.empty()) return MemoryOnly("no file name was given");
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty() && !Exists(folder)) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) return MemoryOnly("its folder " + folder.string() + " can't be created: " + ec.message());
    }
    // Opening a file that has a rollback journal would replay the journal into it.
    // This game only writes in WAL mode, so such a file was never ours.
    if (Exists(path + "-journal")) return SetAsideAndStartFresh("it has a rollback journal", false);

    Connection connection = Connect(path, false);
    if (connection.code != SQLITE_OK) {
        return MemoryOnly(SqliteStatement::Describe(connection.db.get(), connection.code));
    }
    const Check check = CheckFile(connection.db.get(), path, m_opened.values);
    switch (check.verdict) {
        case Verdict::Usable:
        case Verdict::Empty: return UseForWrites(std::move(connection.db), check.verdict == Verdict::Empty);
        case Verdict::Damaged: connection.db.reset(); return SetAsideAndStartFresh(check.reason, check.valuesRead);
        case Verdict::Newer: return MemoryOnly(check.reason);
        case Verdict::Unreadable:
            connection.db.reset();
            if ((check.code & 0xff) == SQLITE_READONLY || (check.code & 0xff) == SQLITE_CANTOPEN) {
                return ReadWithoutSaving(check.reason);
            }
            // A full disk can't even give room for the file's shared-memory index; the
            // file itself is fine, so it is read as it is and writing is tried again later.
            if (DiskTrouble(check.code)) {
                m_opened.result.retryingWrites = true;
                return ReadWithoutSaving(check.reason);
            }
            return MemoryOnly(check.reason);
    }
    return MemoryOnly(check.reason);
}

ProgressFileOpener::Opened ProgressFileOpener::Finish(ProgressOpenStatus status, std::string reason, bool fresh) {
    m_opened.result.status = status;
    // An earlier reason wins, so the damage that started a recovery stays in the result. Callers
    // that have already recorded one pass an empty string.
    if (m_opened.result.reason.empty()) m_opened.result.reason = std::move(reason);
    Report(m_opened, fresh);
    return std::move(m_opened);
}

ProgressFileOpener::Opened ProgressFileOpener::MemoryOnly(std::string reason) {
    m_opened.db.reset();
    m_opened.values.Clear();
    m_opened.result.carriedOver = 0;
    return Finish(ProgressOpenStatus::MemoryOnly, std::move(reason));
}

ProgressFileOpener::Opened ProgressFileOpener::UseForWrites(SqliteConnection db, bool empty) {
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return Finish(ProgressOpenStatus::ReadOnly, "the file is read-only");
    }
    const bool recovered = !m_opened.result.movedAsidePath.empty();
    std::string reason;
    const int code = PrepareForWrites(db.get(), empty, reason, recovered ? &m_opened.values : nullptr);
    if (code != SQLITE_OK && recovered) {
        m_opened.result.reason += "; a fresh file couldn't be started: " + reason;
        return MemoryOnly({});
    }
    if (code != SQLITE_OK) {
        // The file is ours and stays as it was: a disk that is full now may have room later.
        m_opened.result.retryingWrites = DiskTrouble(code);
        // The saved values were read fine: play goes on with them, only saving is off.
        return empty ? MemoryOnly(reason) : Finish(ProgressOpenStatus::ReadOnly, reason);
    }
    m_opened.db = std::move(db);
    if (recovered) m_opened.result.carriedOver = m_opened.values.Size();
    return Finish(recovered ? ProgressOpenStatus::Recovered : ProgressOpenStatus::Opened, {}, empty);
}

// The file or its folder can't be written: SQLite can't even read a WAL file
// there, so the values are read through an immutable view of the file.
ProgressFileOpener::Opened ProgressFileOpener::ReadWithoutSaving(const std::string& reason) {
    const std::string& path = m_opened.result.path;
    Connection connection = Connect(path, true);
    if (connection.code != SQLITE_OK) return MemoryOnly(reason);
    const Check check = CheckFile(connection.db.get(), path, m_opened.values);
    connection.db.reset();
    switch (check.verdict) {
        case Verdict::Usable:
        case Verdict::Empty: return Finish(ProgressOpenStatus::ReadOnly, reason);
        case Verdict::Damaged: return SetAsideAndStartFresh(check.reason, check.valuesRead);
        case Verdict::Newer: return MemoryOnly(check.reason);
        case Verdict::Unreadable: return MemoryOnly(reason);
    }
    return MemoryOnly(reason);
}

ProgressFileOpener::Opened ProgressFileOpener::SetAsideAndStartFresh(const std::string& damage, bool carryValues) {
    const std::string& path = m_opened.result.path;
    // Nothing was written while the file was checked, so a later retry may not write into a fresh file.
    m_opened.result.retryingWrites = false;
    if (!carryValues) m_opened.values.Clear();
    std::string error;
    const bool moved = SetAside(path, m_opened.result.movedAsidePath, error);
    if (!moved) return MemoryOnly("it is damaged (" + damage + ") and " + error);
    m_opened.result.reason = damage;
    Connection connection = Connect(path, false);
    if (connection.code != SQLITE_OK) {
        m_opened.result.reason +=
            "; a fresh file couldn't be started: " + SqliteStatement::Describe(connection.db.get(), connection.code);
        return MemoryOnly({});
    }
    ProgressCache fresh;
    const Check check = CheckFile(connection.db.get(), path, fresh);
    if (check.verdict != Verdict::Empty) {
        m_opened.result.reason += "; a fresh file couldn't be started: " + check.reason;
        return MemoryOnly({});
    }
    return UseForWrites(std::move(connection.db), true);
}

}  // namespace qv
