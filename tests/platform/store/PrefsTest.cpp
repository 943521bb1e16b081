/*
 * Checks the global Prefs facade, which passes reads and writes to whichever progress store is
 * active. That store can be handed in, be a new in-memory one or come from opening a file, and
 * each switch replaces the one before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/MemoryProgressStore.h"
#include "platform/store/Prefs.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace qv {
namespace {

using store_test::TempFolder;
using store_test::WriteBytes;

class StorePrefsTest : public testing::Test {
protected:
    void SetUp() override { Prefs::UseMemory(); }
    // Replaces a store opened on a file before m_folder is destroyed, and keeps values from
    // reaching the next test.
    void TearDown() override { Prefs::UseMemory(); }

    TempFolder m_folder;
};

TEST_F(StorePrefsTest, ForwardsToTheActiveStore) {
    auto store = std::make_unique<MemoryProgressStore>();
    store->SetInt("cash", 40);
    store->SetString("hero.name", "Mara");
    // Ownership moves to Prefs, so from here on the store is reached only through the facade.
    Prefs::UseStore(std::move(store));
    EXPECT_EQ(Prefs::GetInt("cash"), 40);
    EXPECT_EQ(Prefs::GetString("hero.name"), "Mara");
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetInt("absent", 3), 3);
    EXPECT_EQ(Prefs::GetString("absent", "none"), "none");
    Prefs::SetInt("cash", 41);
    // Reads past the facade to prove the write reached the store itself.
    EXPECT_EQ(Prefs::Store().GetInt("cash", 0), 41);

    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("cash")) << "UseMemory starts an empty store";
    // Null still leaves a working store, so callers never have to check for one.
    Prefs::UseStore(nullptr);
    Prefs::SetString("hero.name", "x");
    EXPECT_EQ(Prefs::GetString("hero.name"), "x");
}

TEST_F(StorePrefsTest, OpenFileSavesAndReportsWhatHappened) {
    const std::string path = m_folder.File("data/progress.db");
    ProgressOpenResult result = Prefs::OpenFile(path);
    EXPECT_EQ(result.status, ProgressOpenStatus::Opened) << result.reason;
    EXPECT_EQ(result.path, path);
    Prefs::SetInt("cash", 12);
    Prefs::SetString("hero.name", "Mara");
    EXPECT_TRUE(Prefs::Store().IsSaving());

    // Nothing saves explicitly before this second open, so the values must have reached the file
    // by the time the first store is replaced.
    result = Prefs::OpenFile(path);
    EXPECT_EQ(result.status, ProgressOpenStatus::Opened) << result.reason;
    EXPECT_EQ(Prefs::GetInt("cash"), 12);
    EXPECT_EQ(Prefs::GetString("hero.name"), "Mara");

    const std::string damaged = m_folder.File("other.db");
    WriteBytes(damaged, "junk junk junk");
    result = Prefs::OpenFile(damaged);
    EXPECT_EQ(result.status, ProgressOpenStatus::Recovered);
    EXPECT_EQ(result.movedAsidePath, damaged + ".damaged-1");
    // The key was set in the store opened before, so finding it here would mean the old store was
    // still active.
    EXPECT_FALSE(Prefs::HasKey("cash"));
}

}  // namespace
}  // namespace qv
