/*
 * Checks what the store does when the file at its path can't simply be used: damaged, foreign,
 * empty, from a newer format or impossible to move. Each test first puts bytes or a database at
 * the path, then constructs a SqliteProgressStore there and looks at its open result, the kept log
 * lines and the files on disk. A usable fresh file must follow a successful set-aside, and the old
 * bytes must survive. Where that can't be done, play goes on in memory and the file stays as it
 * was. Stores are closed by leaving their scope before a file is reopened or edited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/SqliteProgressStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace qv {
namespace {

using store_test::ReadBytes;
using store_test::RunInChild;
using store_test::RunSql;
using store_test::TempFolder;
using store_test::WriteBytes;
namespace fs = std::filesystem;

// Writes keys "district.0" onwards, each holding 40 copies of one letter that cycles through the
// alphabet, so i = 27 gives 'b'. The store is closed on return, so callers can edit the file's
// bytes directly.
void WriteProgress(const std::string& path, int count) {
    SqliteProgressStore store(path);
    for (int i = 0; i < count; ++i) store.SetString("district." + std::to_string(i), std::string(40, 'a' + i % 26));
}

std::string SeededGarbage(std::size_t size) {
    // The fixed seed gives the same bytes on every run, so a failing case can be repeated.
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// Each case leaves something at `path` (and maybe beside it) that is not a usable progress file.
struct DamageCase {
    // Also used as the gtest case name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::function<void(const std::string& path)> make;
};

// gtest finds this by argument-dependent lookup; without it a failure would print the struct as
// raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) { *out << damage.name; }

class StoreDamagedFileTest : public testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { Log::ClearKept(); }

    // Declared before m_path, whose initializer uses it. Each test gets a new fixture and so a new
    // folder.
    TempFolder m_folder;
    std::string m_path = m_folder.File("progress.db");
};

TEST_P(StoreDamagedFileTest, IsKeptByteForByteAndAFreshFileStarts) {
    GetParam().make(m_path);
    const char* sideFiles[] = {"", "-wal", "-journal"};
    std::string before[3];
    // Taken before the store opens, because opening moves these files. An empty result stands for
    // a side file that isn't there, and the comparison below skips it.
    for (int i = 0; i < 3; ++i) before[i] = ReadBytes(m_path + sideFiles[i]);
    ASSERT_FALSE(before[0].empty());

    {
        SqliteProgressStore store(m_path);
        const ProgressOpenResult& result = store.OpenResult();
        ASSERT_EQ(result.status, ProgressOpenStatus::Recovered) << result.reason;
        EXPECT_EQ(result.movedAsidePath, m_path + ".damaged-1");
        EXPECT_FALSE(result.reason.empty());
        for (int i = 0; i < 3; ++i) {
            const std::string moved = result.movedAsidePath + sideFiles[i];
            if (before[i].empty()) continue;
            EXPECT_EQ(ReadBytes(moved), before[i]) << moved << " must be the old file, unchanged";
        }
        // SQLite pairs a journal with a database by name, so one left here would be taken as
        // belonging to the fresh file.
        EXPECT_FALSE(fs::exists(m_path + "-journal"));
        EXPECT_EQ(Log::CountContaining("progress file " + m_path + " was damaged"), 1u);
        EXPECT_TRUE(Log::Contains("old copy was kept at " + result.movedAsidePath));
        EXPECT_TRUE(Log::Contains("a fresh progress file was started"));

        // The fresh file starts without the old values, even in the cases that cut or overwrite a
        // file that held district.1.
        EXPECT_FALSE(store.HasKey("district.1"));
        store.SetInt("cash", 75);
        EXPECT_TRUE(store.IsSaving());
    }
    // Opening again must find an ordinary progress file, which shows that the replacement was
    // really written to disk and not just held in memory.
    SqliteProgressStore reopened(m_path);
    EXPECT_EQ(reopened.OpenResult().status, ProgressOpenStatus::Opened) << reopened.OpenResult().reason;
    EXPECT_EQ(reopened.GetInt("cash", 0), 75);
}

INSTANTIATE_TEST_SUITE_P(
    StoreFiles, StoreDamagedFileTest,
    testing::Values(DamageCase{"Garbage", [](const std::string& path) { WriteBytes(path, SeededGarbage(8192)); }},
                    DamageCase{"TextFile", [](const std::string& path) { WriteBytes(path, "cash=100\nname=Mara\n"); }},
                    DamageCase{"TruncatedProgress",
                               [](const std::string& path) {
                                   WriteProgress(path, 400);
                                   // The first half is intact, header included, so the damage
                                   // shows only when the missing pages are noticed.
                                   fs::resize_file(path, fs::file_size(path) / 2);
                               }},
                    DamageCase{"OverwrittenPagesInProgress",
                               [](const std::string& path) {
                                   WriteProgress(path, 400);
                                   std::string bytes = ReadBytes(path);
                                   const std::string noise = SeededGarbage(4096);
                                   // Replaces as many bytes as it removes, so the file keeps its
                                   // length. The 400 values alone take 16,000 bytes, so more than
                                   // 4096 remain after the middle.
                                   bytes.replace(bytes.size() / 2, noise.size(), noise);
                                   WriteBytes(path, bytes);
                               }},
                    DamageCase{"ForeignDatabase",
                               [](const std::string& path) {
                                   // A sound SQLite database that isn't the game's counts as
                                   // unusable too: it is moved away whole rather than given the
                                   // game's tables.
                                   RunSql(path,
                                          "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
                                          "INSERT INTO users (name) VALUES ('someone');");
                               }},
                    DamageCase{"ForeignDatabaseWithHigherVersion",
                               [](const std::string& path) {
                                   // A high user_version alone must not make this look like a
                                   // newer progress file, which would be left in place as in
                                   // NewerFormatIsLeftAloneAndPlayRunsInMemory.
                                   RunSql(path, "CREATE TABLE settings (k TEXT, v TEXT); PRAGMA user_version=7;");
                               }},
                    DamageCase{"FreeListCountWrongInProgress",
                               [](const std::string& path) {
                                   WriteProgress(path, 400);
                                   SqliteProgressStore(path).DeleteAll();
                                   std::string bytes = ReadBytes(path);
                                   // SQLite's header keeps the number of free pages at offset 36
                                   // as a big-endian 32-bit value; this sets it to 32767, far more
                                   // pages than the file has. The explicit length 4 is needed
                                   // because the literal starts with a zero byte and would
                                   // otherwise be read as empty.
                                   bytes.replace(36, 4, std::string("\x00\x00\x7f\xff", 4));
                                   WriteBytes(path, bytes);
                               }},
                    DamageCase{"ForeignDatabaseWithItsWal",
                               [](const std::string& path) {
                                   // In WAL mode committed rows can exist only in the -wal file,
                                   // so moving the database without it could lose them.
                                   RunSql(path,
                                          "PRAGMA journal_mode=WAL; CREATE TABLE scores (v INTEGER);"
                                          "INSERT INTO scores VALUES (1), (2), (3);",
                                          true);
                               }},
                    DamageCase{"ForeignDatabaseWithRollbackJournal",
                               [](const std::string& path) {
                                   RunSql(path, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x');");
                                   // The journal has to go along with the database and arrive
                                   // unchanged, even though its content is noise.
                                   WriteBytes(path + "-journal", SeededGarbage(1024));
                               }},
                    DamageCase{"ProgressTablesWithoutGameMarks",
                               [](const std::string& path) {
                                   // A table with the right name is not enough to be accepted as
                                   // progress.
                                   RunSql(path,
                                          "CREATE TABLE progress_int (key TEXT PRIMARY KEY, value INTEGER);"
                                          "INSERT INTO progress_int VALUES ('cash', 1);");
                               }}),
    [](const testing::TestParamInfo<DamageCase>& tested) { return std::string(tested.param.name); });

class StoreProgressFileOpenerTest : public testing::Test {
protected:
    void SetUp() override { Log::ClearKept(); }

    TempFolder m_folder;
    std::string m_path = m_folder.File("progress.db");
};

TEST_F(StoreProgressFileOpenerTest, SetAsideNeverOverwritesEarlierCopies) {
    WriteBytes(m_path + ".damaged-1", "first");
    // Number 2 has only a side file, yet it counts as taken: moving the database to ".damaged-2"
    // would pair it with a WAL that isn't its own. So the next free number is 3.
    WriteBytes(m_path + ".damaged-2-wal", "second's wal");
    WriteBytes(m_path, "third");
    SqliteProgressStore store(m_path);
    EXPECT_EQ(store.OpenResult().movedAsidePath, m_path + ".damaged-3");
    EXPECT_EQ(ReadBytes(m_path + ".damaged-1"), "first");
    EXPECT_EQ(ReadBytes(m_path + ".damaged-2-wal"), "second's wal");
    EXPECT_FALSE(fs::exists(m_path + ".damaged-2"));
    EXPECT_EQ(ReadBytes(m_path + ".damaged-3"), "third");
}

TEST_F(StoreProgressFileOpenerTest, EmptyFileBecomesAProgressFile) {
    // SQLite treats a file of zero bytes as a new database, so this is a normal first start and
    // not damage.
    WriteBytes(m_path, "");
    {
        SqliteProgressStore store(m_path);
        EXPECT_EQ(store.OpenResult().status, ProgressOpenStatus::Opened) << store.OpenResult().reason;
        store.SetInt("cash", 9);
    }
    EXPECT_EQ(SqliteProgressStore(m_path).GetInt("cash", 0), 9);
    EXPECT_FALSE(fs::exists(m_path + ".damaged-1"));
}

TEST_F(StoreProgressFileOpenerTest, NewerFormatIsLeftAloneAndPlayRunsInMemory) {
    WriteProgress(m_path, 3);
    // The file keeps the game's own marks and only its version goes up, so it is valid progress
    // that this build can't handle. It must be neither moved nor written.
    RunSql(m_path, "PRAGMA user_version=2");
    const std::string before = ReadBytes(m_path);

    SqliteProgressStore store(m_path);
    EXPECT_EQ(store.OpenResult().status, ProgressOpenStatus::MemoryOnly);
    EXPECT_TRUE(Log::Contains("newer version of the game (format 2"));
    store.SetInt("cash", 4);
    EXPECT_EQ(store.GetInt("cash", 0), 4);
    EXPECT_FALSE(store.IsSaving());
    // Compared after SetInt, so this also shows that the write stayed in memory.
    EXPECT_EQ(ReadBytes(m_path), before);
    EXPECT_FALSE(fs::exists(m_path + ".damaged-1"));
}

TEST_F(StoreProgressFileOpenerTest, DamagedFileThatCannotBeMovedStaysInPlace) {
    WriteBytes(m_path, "not a progress file");
    // Renaming a file needs write permission on its folder, so taking that away blocks the
    // set-aside while the file can still be read.
    fs::permissions(m_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    // The permissions are given up in a child so that the test process keeps its own. The child
    // sends its findings back as text, and the checks are made here.
    const std::string report = RunInChild([&] {
        // Root would pass the permission checks and the move would succeed. If the capabilities
        // can't be dropped, the report text differs and the test fails with that reason.
        if (!store_test::ObeyFilePermissions()) return std::string("could not drop capabilities");
        Log::ClearKept();
        SqliteProgressStore store(m_path);
        store.SetInt("cash", 8);
        return "status=" + std::to_string(static_cast<int>(store.OpenResult().status)) +
               " cash=" + std::to_string(store.GetInt("cash", 0)) +
               " says=" + std::to_string(Log::CountContaining("couldn't be moved aside"));
    });
    EXPECT_EQ(report, "status=" + std::to_string(static_cast<int>(ProgressOpenStatus::MemoryOnly)) + " cash=8 says=1");
    EXPECT_EQ(ReadBytes(m_path), "not a progress file");
}

// Changing one stored key's bytes on disk leaves its row out of key order: every row
// still reads and quick_check passes, but a write of that key would go in as a second
// row. The file is set aside and what it holds is carried into the fresh file.
TEST_F(StoreProgressFileOpenerTest, KeyOutOfOrderIsSetAsideAndItsValuesCarriedOver) {
    {
        SqliteProgressStore store(m_path);
        // Written in sorted order, so "Laser" is the last of the int keys; renamed to "Aaser" it
        // should come first but still sits at the end.
        for (const char* key : {"Cash", "Day", "Hero", "Laser"}) store.SetInt(key, 2);
        store.SetString("LastRewarded", "0");
    }
    std::string bytes = ReadBytes(m_path);
    std::size_t at = bytes.find("Laser");
    ASSERT_NE(at, std::string::npos);
    // The new key has the same length, so nothing else in the file shifts. The loop changes every
    // copy of the key, and ends because replaced text no longer matches.
    for (; at != std::string::npos; at = bytes.find("Laser", at)) bytes.replace(at, 5, "Aaser");
    WriteBytes(m_path, bytes);

    {
        SqliteProgressStore store(m_path);
        const ProgressOpenResult& result = store.OpenResult();
        ASSERT_EQ(result.status, ProgressOpenStatus::Recovered) << result.reason;
        EXPECT_EQ(ReadBytes(result.movedAsidePath), bytes);
        // Four ints and one string; the renamed key counts, since its row can still be read.
        EXPECT_EQ(result.carriedOver, 5u);
        EXPECT_TRUE(Log::Contains("with the 5 values that could still be read"));
        EXPECT_EQ(store.GetInt("Cash", 0), 2);
        EXPECT_EQ(store.GetString("LastRewarded", ""), "0");
        EXPECT_EQ(store.GetInt("Aaser", 0), 2);
        // The write that would have made a second row in the old file; after reopening, the key
        // must give this value.
        store.SetInt("Aaser", 7);
        EXPECT_TRUE(store.IsSaving());
    }
    SqliteProgressStore reopened(m_path);
    EXPECT_EQ(reopened.OpenResult().status, ProgressOpenStatus::Opened) << reopened.OpenResult().reason;
    EXPECT_EQ(reopened.GetInt("Aaser", 0), 7);
    EXPECT_EQ(reopened.GetInt("Hero", 0), 2);
}

}  // namespace
}  // namespace qv
