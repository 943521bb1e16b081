/*
 * Covers the store's everyday promises and its behaviour when the disk or the file system gets in
 * the way. Values are held in memory as well as in the file, so reads keep working when writes
 * fail, and a later write brings the file up to date once it can. Tests close a store and open
 * another on the same path to see what really reached the disk. Those that lower limits, give up
 * permissions or get killed run in a child process, which reports back as text or through a pipe.
 * Error lines are counted because a lasting problem must be logged once, not per write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/store/SqliteProgressStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace qv {
namespace {

using store_test::RunInChild;
using store_test::RunSql;
using store_test::TempFolder;
namespace fs = std::filesystem;

// Counts error lines among the kept ones, so a test calls Log::ClearKept at the point where its
// count should start.
std::size_t ErrorLines() {
    std::size_t count = 0;
    for (const Log::Line& line : Log::Lines()) count += line.level == LogLevel::Error ? 1 : 0;
    return count;
}

std::uintmax_t SizeOf(const std::string& path) {
    // The error_code overload doesn't throw, so a file that isn't there counts as size 0, which
    // lets callers ask about a -wal file that may not exist.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

class StoreSqliteTest : public testing::Test {
protected:
    void SetUp() override { Log::ClearKept(); }

    // Has to stay ahead of m_path, which is built from it.
    TempFolder m_folder;
    std::string m_path = m_folder.File("progress.db");
};

struct IntCase {
    const char* key;
    int value;
};

struct StringCase {
    // std::string rather than a C string, because one case has a zero byte inside its key and its
    // value.
    std::string key;
    std::string value;
};

TEST_F(StoreSqliteTest, ValuesSurviveClosingAndReopening) {
    // Three keys differ only in upper and lower case and must stay separate. The SQL text in a key
    // shows that keys are passed as data and not pasted into statements.
    const std::vector<IntCase> ints = {
        {"cash", 1250},
        {"wanted.level", -3},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"zero", 0},
        {"Mission.Done", 1},
        {"mission.done", 0},
        {"MISSION.DONE", 7},
        {"straße.unlocked", 42},
        {"'; DROP TABLE progress_int; --", 9},
    };
    // "cash" is an int key as well, and the two must not overwrite each other. The zero-byte case
    // gives explicit lengths, 7 and 3, or the strings would end at the zero. The 100,000-byte
    // value is larger than the biggest SQLite page (65,536 bytes), so it has to span several.
    const std::vector<StringCase> strings = {
        {"hero.name", "Mara Quell"},
        {"empty", ""},
        {"unicode", "Ünïcødé — 東京 🚕"},
        {"quote", "it's \"fine\"; DROP TABLE progress_string; --"},
        {"Hero.Name", "other"},
        {"cash", "string under an int's key"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
    };
    {
        SqliteProgressStore store(m_path);
        ASSERT_EQ(store.OpenResult().status, ProgressOpenStatus::Opened) << store.OpenResult().reason;
        for (const IntCase& c : ints) store.SetInt(c.key, c.value);
        for (const StringCase& c : strings) store.SetString(c.key, c.value);
        store.SetInt("overwritten", 1);
        store.SetInt("overwritten", 2);
        EXPECT_TRUE(store.IsSaving());
    }
    SqliteProgressStore reopened(m_path);
    ASSERT_EQ(reopened.OpenResult().status, ProgressOpenStatus::Opened) << reopened.OpenResult().reason;
    // The defaults 12345 and "absent" match none of the stored values, so a lost value can't pass
    // as found.
    for (const IntCase& c : ints) EXPECT_EQ(reopened.GetInt(c.key, 12345), c.value) << c.key;
    for (const StringCase& c : strings) EXPECT_EQ(reopened.GetString(c.key, "absent"), c.value) << c.key;
    EXPECT_EQ(reopened.GetInt("overwritten", 0), 2);
    EXPECT_FALSE(reopened.HasKey("never.set"));
}

TEST_F(StoreSqliteTest, DeleteAllReachesTheFile) {
    {
        SqliteProgressStore store(m_path);
        store.SetInt("cash", 10);
        store.SetString("name", "Mara");
        store.DeleteAll();
        // Sets the same value as before the deletion. Since unchanged writes are skipped,
        // DeleteAll has to forget the remembered 10 too; otherwise this call would be taken as no
        // change and the key would be missing after reopening.
        store.SetInt("cash", 10);
    }
    SqliteProgressStore reopened(m_path);
    EXPECT_EQ(reopened.GetInt("cash", 0), 10);
    EXPECT_FALSE(reopened.HasKey("name"));
}

TEST_F(StoreSqliteTest, CreatesMissingFoldersAndUsesWal) {
    const std::string nested = m_folder.File("saves/slot 1/progress.db");
    {
        SqliteProgressStore store(nested);
        EXPECT_EQ(store.OpenResult().status, ProgressOpenStatus::Opened) << store.OpenResult().reason;
        store.SetInt("cash", 5);
        // Checked while the store is open, because SQLite normally removes the -wal file when the
        // last connection closes.
        EXPECT_TRUE(fs::exists(nested + "-wal")) << "writes should go through the write-ahead log";
    }
    EXPECT_EQ(SqliteProgressStore(nested).GetInt("cash", 0), 5);
}

TEST_F(StoreSqliteTest, FileNamesAreNeverReadAsOpenOptions) {
    // Opened as a URI this name would mean "a private in-memory database".
    const std::string odd = m_folder.File("file:progress?mode=memory#1%20.db");
    {
        SqliteProgressStore store(odd);
        ASSERT_EQ(store.OpenResult().status, ProgressOpenStatus::Opened) << store.OpenResult().reason;
        store.SetInt("cash", 7);
    }
    // A store in memory would also accept the write above, so the file's existence and the value
    // read by a second store are what prove the name was taken literally.
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_EQ(SqliteProgressStore(odd).GetInt("cash", 0), 7);
}

// Another program holds the write lock: only writes that change a value need it.
TEST_F(StoreSqliteTest, UnchangedWritesNeverTouchTheFile) {
    SqliteProgressStore store(m_path);
    store.SetInt("cash", 100);
    store.SetString("district", "harbour");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and holds it until
    // the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Ten writes of values already stored. One that reached the database would meet the lock and
    // log an error.
    for (int i = 0; i < 5; ++i) {
        store.SetInt("cash", 100);
        store.SetString("district", "harbour");
    }
    EXPECT_TRUE(store.IsSaving());
    EXPECT_EQ(ErrorLines(), 0u);

    store.SetInt("cash", 101);
    EXPECT_FALSE(store.IsSaving()) << "a changed value must wait for the lock, and fail while it is held";
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_TRUE(Log::Contains("another program is using the file"));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Writes a different key, yet the 101 that failed earlier must reach the file as well: a
    // failed write stays in memory and goes out with the next one that succeeds.
    store.SetInt("garage", 1);
    EXPECT_TRUE(store.IsSaving());
    EXPECT_EQ(SqliteProgressStore(m_path).GetInt("cash", 0), 101);
}

TEST_F(StoreSqliteTest, OutOfRangeStoredIntIsClampedWithAWarning) {
    { SqliteProgressStore(m_path).SetInt("cash", 1); }
    // Put in with SQL because SetInt can't take such values. The column holds 64 bits while an int
    // ends at 2,147,483,647, so 5,000,000,000 comes back as INT_MAX and its negative as INT_MIN.
    // Such rows don't count as damage: the file still opens normally.
    RunSql(m_path, "INSERT INTO progress_int VALUES ('cash.big', 5000000000), ('cash.small', -5000000000)");
    SqliteProgressStore store(m_path);
    ASSERT_EQ(store.OpenResult().status, ProgressOpenStatus::Opened) << store.OpenResult().reason;
    EXPECT_EQ(store.GetInt("cash.big", 0), INT_MAX);
    EXPECT_EQ(store.GetInt("cash.small", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("cash", 0), 1);
    EXPECT_TRUE(Log::Contains("'cash.big'"));
}

TEST_F(StoreSqliteTest, FolderInPlaceOfTheFileRunsInMemory) {
    // A folder at the path can't be opened as a database. It is left where it is, and the store
    // works from memory.
    fs::create_directories(m_path);
    SqliteProgressStore store(m_path);
    EXPECT_EQ(store.OpenResult().status, ProgressOpenStatus::MemoryOnly);
    EXPECT_FALSE(store.OpenResult().reason.empty());
    store.SetInt("cash", 3);
    EXPECT_EQ(store.GetInt("cash", 0), 3);
    EXPECT_FALSE(store.IsSaving());
    // One error covers both the failed open and the write that couldn't be saved.
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_TRUE(fs::is_directory(m_path));
}

// Read-only locations. Root ignores file permissions, so each case runs in a child
// that has given up the capabilities that override them.
struct ReadOnlyCase {
    const char* name;
    bool savedBefore;
    fs::perms folderMode;
    // Has no effect when savedBefore is false, as there is then no file to apply it to.
    fs::perms fileMode;
    ProgressOpenStatus expected;
};

void PrintTo(const ReadOnlyCase& location, std::ostream* out) { *out << location.name; }

class StoreSqliteReadOnlyTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(StoreSqliteReadOnlyTest, PlayGoesOnInMemoryWithOneError) {
    const ReadOnlyCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    // Runs before the permissions change, and the store closes at the end of the block, so the
    // values are in the file by then.
    if (c.savedBefore) {
        SqliteProgressStore store(path);
        store.SetInt("cash", 500);
        store.SetString("hero.name", "Mara");
    }
    if (fs::exists(path)) fs::permissions(path, c.fileMode);
    fs::permissions(folder.Path(), c.folderMode);

    const std::string report = RunInChild([&] {
        if (!store_test::ObeyFilePermissions()) return std::string("could not drop capabilities");
        // Drops lines logged earlier but keeps those from opening, so the single expected error
        // covers opening and writing together.
        Log::ClearKept();
        SqliteProgressStore store(path);
        std::string out = "status=" + std::to_string(static_cast<int>(store.OpenResult().status));
        out += " cash=" + std::to_string(store.GetInt("cash", -1)) + " name=" + store.GetString("hero.name", "-");
        // Fifty writes, each with a new value so that none is skipped as unchanged. The last round
        // has i = 24, hence the expected "624,d24".
        for (int i = 0; i < 25; ++i) {
            store.SetInt("cash", 600 + i);
            store.SetString("district", "d" + std::to_string(i));
        }
        out += " after=" + std::to_string(store.GetInt("cash", -1)) + "," + store.GetString("district", "-");
        out += " saving=" + std::to_string(store.IsSaving());
        out += " errors=" + std::to_string(ErrorLines());
        out += " says=" + std::to_string(Log::CountContaining("can't be saved"));
        return out;
    });
    // A file that can be read still supplies its values even though nothing can be saved; with no
    // file the defaults -1 and "-" come back.
    const std::string loaded = c.savedBefore ? " cash=500 name=Mara" : " cash=-1 name=-";
    EXPECT_EQ(report, "status=" + std::to_string(static_cast<int>(c.expected)) + loaded +
                          " after=624,d24 saving=0 errors=1 says=1");
}

// Execute permission stays so that files inside can still be reached. Without write permission
// SQLite can't create its side files there, which is why even a writable file in such a folder is
// expected to open as ReadOnly.
constexpr fs::perms kReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms kWritableFolder = fs::perms::owner_all;
constexpr fs::perms kReadOnlyFile = fs::perms::owner_read;
constexpr fs::perms kWritableFile = fs::perms::owner_read | fs::perms::owner_write;

INSTANTIATE_TEST_SUITE_P(
    StoreLocations, StoreSqliteReadOnlyTest,
    testing::Values(
        ReadOnlyCase{"SavedFileInReadOnlyFolder", true, kReadOnlyFolder, kWritableFile, ProgressOpenStatus::ReadOnly},
        ReadOnlyCase{"ReadOnlyFile", true, kWritableFolder, kReadOnlyFile, ProgressOpenStatus::ReadOnly},
        ReadOnlyCase{"ReadOnlyFileAndFolder", true, kReadOnlyFolder, kReadOnlyFile, ProgressOpenStatus::ReadOnly},
        ReadOnlyCase{"NoFileInReadOnlyFolder", false, kReadOnlyFolder, kWritableFile, ProgressOpenStatus::MemoryOnly}),
    [](const testing::TestParamInfo<ReadOnlyCase>& tested) { return std::string(tested.param.name); });

TEST_F(StoreSqliteTest, FullDiskLogsOnceAndSavesEverythingOnceThereIsRoomAgain) {
    const std::string report = RunInChild([&] {
        // Passing the file size limit raises SIGXFSZ, which kills the process by default. Ignored,
        // the write fails with an error instead, much as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        SqliteProgressStore store(m_path);
        store.SetInt("cash", 1);
        Log::ClearKept();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, so the process may raise it back to this saved value
        // later.
        const rlimit roomy = limit;
        // No file may grow any more: the next commit can't append to the WAL.
        limit.rlim_cur = static_cast<rlim_t>(std::max(SizeOf(m_path), SizeOf(m_path + "-wal")));
        setrlimit(RLIMIT_FSIZE, &limit);
        // Ends at 129, the value expected both in memory while the disk is full and in the file
        // afterwards. With the two writes that follow, 32 failures must give one error line.
        for (int i = 0; i < 30; ++i) store.SetInt("cash", 100 + i);
        store.SetString("hero.name", "Mara");
        store.SetInt("garage", 2);
        std::string out = "full: saving=" + std::to_string(store.IsSaving()) +
                          " errors=" + std::to_string(ErrorLines()) +
                          " cash=" + std::to_string(store.GetInt("cash", 0));
        setrlimit(RLIMIT_FSIZE, &roomy);
        // A single write after room returns has to carry everything that was held back; the report
        // then shows saving on again, no further error and one message about it.
        store.SetInt("wanted.level", 1);
        out += " | room: saving=" + std::to_string(store.IsSaving()) + " errors=" + std::to_string(ErrorLines()) +
               " again=" + std::to_string(Log::CountContaining("saved to " + m_path + " again"));
        return out;
    });
    EXPECT_EQ(report, "full: saving=0 errors=1 cash=129 | room: saving=1 errors=1 again=1");

    // Read in the parent from a new store, so only what the child got into the file can be found.
    SqliteProgressStore reopened(m_path);
    EXPECT_EQ(reopened.GetInt("cash", 0), 129);
    EXPECT_EQ(reopened.GetString("hero.name", ""), "Mara");
    EXPECT_EQ(reopened.GetInt("garage", 0), 2);
    EXPECT_EQ(reopened.GetInt("wanted.level", 0), 1);
}

// With the disk full at start the file can't get its shared-memory index, so it can't be
// opened for writing: the saved progress is still read (no new-player start), the
// player is told, and saving starts as soon as there is room.
TEST_F(StoreSqliteTest, FullDiskAtStartReadsTheFileAndSavesOnceThereIsRoom) {
    {
        SqliteProgressStore store(m_path);
        store.SetInt("First_Play_Wrestling", 1);
        store.SetInt("cash", 500);
    }
    const std::string report = RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        Log::ClearKept();
        Notices::Clear();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit roomy = limit;
        // Set before the store opens, unlike in the test above, so opening itself runs into the
        // limit.
        limit.rlim_cur = static_cast<rlim_t>(SizeOf(m_path));
        setrlimit(RLIMIT_FSIZE, &limit);
        SqliteProgressStore store(m_path);
        // The status is ReadOnly, but retryingWrites says that this isn't final. The intro flag
        // read back as 1 shows that the saved progress was found.
        std::string out = "status=" + std::to_string(static_cast<int>(store.OpenResult().status)) +
                          " retrying=" + std::to_string(store.OpenResult().retryingWrites) +
                          " intro=" + std::to_string(store.GetInt("First_Play_Wrestling", 0)) +
                          " notice=" + std::to_string(Notices::Posted().size());
        // Ends at 609, which must reach the file later through the write of a different key.
        for (int i = 0; i < 10; ++i) store.SetInt("cash", 600 + i);
        out += " full: saving=" + std::to_string(store.IsSaving()) + " errors=" + std::to_string(ErrorLines());
        setrlimit(RLIMIT_FSIZE, &roomy);
        store.SetString("hero.name", "Mara");
        out += " | room: saving=" + std::to_string(store.IsSaving()) +
               " again=" + std::to_string(Log::CountContaining("saved to " + m_path + " again"));
        return out;
    });
    EXPECT_EQ(report, "status=" + std::to_string(static_cast<int>(ProgressOpenStatus::ReadOnly)) +
                          " retrying=1 intro=1 notice=1 full: saving=0 errors=1 | room: saving=1 again=1");
    // A lack of space must not be mistaken for damage, or the player's good file would be moved
    // away.
    EXPECT_FALSE(fs::exists(m_path + ".damaged-1"));

    SqliteProgressStore reopened(m_path);
    EXPECT_EQ(reopened.GetInt("First_Play_Wrestling", 0), 1);
    EXPECT_EQ(reopened.GetInt("cash", 0), 609);
    EXPECT_EQ(reopened.GetString("hero.name", ""), "Mara");
}

// A child writes key i := i as fast as it can and reports each committed write;
// the parent kills it mid-storm and every reported value must be in the file.
TEST_F(StoreSqliteTest, KillDuringAWriteStormLosesNoCommittedValue) {
    // The parent waits for this many reports before the kill, so the writer is well under way by
    // then.
    constexpr int kReportsBeforeKill = 3000;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The child opens its own store after the fork, because an SQLite connection must not be
    // carried across one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        SqliteProgressStore store(m_path);
        for (int i = 0;; ++i) {
            store.SetInt("key." + std::to_string(i), i);
            // A value is reported only after the store says it is saving, so each number in the
            // pipe stands for a finished write. The child leaves through _exit so that it never
            // runs the rest of the test program.
            if (!store.IsSaving()) _exit(3);
            if (write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
    }
    // The parent has to close its copy of the write end; otherwise read would never see the end of
    // the pipe if the child stopped early.
    close(pipeEnds[1]);
    std::vector<int> committed;
    std::string pending;
    char buffer[4096];
    while (committed.size() < kReportsBeforeKill) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        // A read may end in the middle of a number, so whole ones are taken off the front and the
        // rest waits for the next read. With 4-byte ints, 10 pending bytes give two numbers and
        // leave 2 bytes.
        while (pending.size() >= sizeof(int)) {
            int value = 0;
            std::memcpy(&value, pending.data(), sizeof value);
            committed.push_back(value);
            pending.erase(0, sizeof value);
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the writer is really gone, so that it holds no lock when the file is opened
    // below.
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    // Death by signal proves that the child was still writing; exit code 3 means a save failed and
    // 4 that a report couldn't be sent.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit " << WEXITSTATUS(status);
    ASSERT_GE(committed.size(), static_cast<std::size_t>(kReportsBeforeKill));

    // The killed writer never closed its database, so this open has to recover committed writes
    // from the WAL it left.
    SqliteProgressStore reopened(m_path);
    ASSERT_EQ(reopened.OpenResult().status, ProgressOpenStatus::Opened) << reopened.OpenResult().reason;
    std::size_t missing = 0;
    // Checks every report received, which can be more than 3000. The default -1 is never a
    // reported number, so an absent key counts as missing.
    for (int i : committed) missing += reopened.GetInt("key." + std::to_string(i), -1) == i ? 0 : 1;
    EXPECT_EQ(missing, 0u) << "of " << committed.size() << " committed values";
}

}  // namespace
}  // namespace qv
