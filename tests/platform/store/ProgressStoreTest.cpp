/*
 * Runs one set of contract tests against both the in-memory and the SQLite store, so that game
 * code can rely on either behaving the same. Each kind struct supplies a static Make, the fixture
 * calls it to build the store, and the test bodies then work only through the ProgressStore
 * interface. gtest builds a new fixture for each test, so every test starts with an empty folder
 * and an empty store.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/MemoryProgressStore.h"
#include "platform/store/SqliteProgressStore.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace qv {
namespace {

using store_test::TempFolder;

// Ignores the folder, but takes it so that the fixture can call Make the same way for both kinds.
struct MemoryStoreKind {
    static std::unique_ptr<ProgressStore> Make(const TempFolder&) { return std::make_unique<MemoryProgressStore>(); }
};

struct SqliteStoreKind {
    static std::unique_ptr<ProgressStore> Make(const TempFolder& folder) {
        return std::make_unique<SqliteProgressStore>(folder.File("progress.db"));
    }
};

// What every store promises to the game, whether it keeps values in memory or on disk.
template <typename Kind>
class StoreProgressStoreTest : public testing::Test {
protected:
    // Must stay above m_store: members are built in order and destroyed in reverse, so the folder
    // exists when Make runs and the store is gone before the folder is removed.
    TempFolder m_folder;
    std::unique_ptr<ProgressStore> m_store = Kind::Make(m_folder);
};

using StoreKinds = testing::Types<MemoryStoreKind, SqliteStoreKind>;
TYPED_TEST_SUITE(StoreProgressStoreTest, StoreKinds);

TYPED_TEST(StoreProgressStoreTest, AbsentKeysReadTheDefaultUntilSet) {
    ProgressStore& store = *this->m_store;
    EXPECT_EQ(store.GetInt("cash", 0), 0);
    EXPECT_EQ(store.GetInt("cash", 250), 250);
    EXPECT_EQ(store.GetString("hero.name", ""), "");
    EXPECT_EQ(store.GetString("hero.name", "Mara"), "Mara");
    EXPECT_FALSE(store.HasKey("cash"));

    // Stores exactly what an absent key could have returned. The reads below pass other defaults,
    // 250 and "Mara", so a fallback can't pass for the stored value.
    store.SetInt("cash", 0);
    store.SetString("hero.name", "");
    EXPECT_TRUE(store.HasKey("cash"));
    EXPECT_TRUE(store.HasKey("hero.name"));
    EXPECT_EQ(store.GetInt("cash", 250), 0) << "a stored 0 is a value, not an absent key";
    EXPECT_EQ(store.GetString("hero.name", "Mara"), "");
}

TYPED_TEST(StoreProgressStoreTest, IntAndStringUnderOneKeyAreSeparateValues) {
    ProgressStore& store = *this->m_store;
    store.SetInt("garage", 3);
    EXPECT_EQ(store.GetString("garage", "none"), "none");
    store.SetString("garage", "harbour");
    store.SetInt("garage", 4);
    EXPECT_EQ(store.GetInt("garage", 0), 4);
    EXPECT_EQ(store.GetString("garage", ""), "harbour");
}

TYPED_TEST(StoreProgressStoreTest, KeysAreCaseSensitiveAndLatestWriteWins) {
    ProgressStore& store = *this->m_store;
    store.SetInt("Coins", 1);
    store.SetInt("coins", 2);
    store.SetInt("COINS", 3);
    store.SetInt("coins", 20);
    store.SetString("Name", "a");
    store.SetString("name", "b");
    store.SetString("name", "bb");
    EXPECT_EQ(store.GetInt("Coins", 0), 1);
    EXPECT_EQ(store.GetInt("coins", 0), 20);
    EXPECT_EQ(store.GetInt("COINS", 0), 3);
    // This casing was never written, so a lookup that ignored case would find one of the other
    // three.
    EXPECT_FALSE(store.HasKey("cOins"));
    EXPECT_EQ(store.GetString("Name", ""), "a");
    EXPECT_EQ(store.GetString("name", ""), "bb");
}

TYPED_TEST(StoreProgressStoreTest, DeleteAllForgetsIntsAndStrings) {
    ProgressStore& store = *this->m_store;
    store.SetInt("wanted.level", 2);
    store.SetString("last.safehouse", "docks");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("wanted.level"));
    EXPECT_FALSE(store.HasKey("last.safehouse"));
    EXPECT_EQ(store.GetInt("wanted.level", -1), -1);
    store.SetInt("wanted.level", 2);
    EXPECT_EQ(store.GetInt("wanted.level", -1), 2) << "a value equal to a deleted one must be stored again";
}

}  // namespace
}  // namespace qv
