/*
 * Checks where the game's data directory is placed and how it is created. Default works from
 * environment lookups alone, while Create works on the real file system, here inside a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/runner/DataDirectory.h"
#include "support/TempDir.h"

namespace qv {
namespace {

TEST(RunnerDataDirectory, FollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // A relative XDG_DATA_HOME is passed over in favour of HOME, and with neither variable set the
    // result is empty.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ana"}}, "/data/qorvan"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/qorvan"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/qorvan"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the machine's own variables play no part; an
        // unset name reads as an empty string.
        const auto environment = [&](const char* name) {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? std::string() : it->second;
        };
        EXPECT_EQ(DataDirectory::Default(environment), c.expected);
    }
}

TEST(RunnerDataDirectory, CreatesNestedDirectoriesAndRefusesAFile) {
    const test::TempDir temp("runner_data_dir");
    const std::filesystem::path root = temp.path();
    // Create returns an error text, so an empty string means success.
    EXPECT_EQ(DataDirectory::Create((root / "a" / "b").string()), "");
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    EXPECT_EQ(DataDirectory::Create((root / "a" / "b").string()), "") << "an existing directory is fine";
    // A plain file already holds this path, so no directory can be made there.
    std::ofstream(root / "file") << "x";
    EXPECT_NE(DataDirectory::Create((root / "file").string()), "");
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qv
