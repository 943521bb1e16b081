#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/runner/ScreenshotFiles.h"
#include "tests/support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// F9's numbers: the first free one after the last used, skipping files already there,
// never the same twice in a run; all in the data directory's screenshots folder.
TEST(RunnerScreenshotFiles, NumberedNamesSkipTakenOnesAndNeverRepeat) {
    const test::TempDir data("shots_numbered");
    const fs::path folder = data.path() / "screenshots";
    fs::create_directory(folder);
    std::ofstream(folder / "screenshot1.png") << "x";
    std::ofstream(folder / "screenshot2.png") << "x";
    int counter = 0;
    std::string error;
    EXPECT_EQ(ScreenshotFiles::NextNumbered(data.path().string(), counter, error),
              (folder / "screenshot3.png").string());
    EXPECT_EQ(counter, 3);
    // Not written (say the disk was full): the next press still moves on.
    EXPECT_EQ(ScreenshotFiles::NextNumbered(data.path().string(), counter, error),
              (folder / "screenshot4.png").string());

    const test::TempDir fresh("shots_fresh");
    int first = 0;
    EXPECT_EQ(ScreenshotFiles::NextNumbered(fresh.path().string(), first, error),
              (fresh.path() / "screenshots" / "screenshot1.png").string())
        << "the folder is made on the first press";
    EXPECT_TRUE(fs::is_directory(fresh.path() / "screenshots"));
}

TEST(RunnerScreenshotFiles, WriteReplacesThroughATemporaryFileAndRefusesLinks) {
    const test::TempDir dir("shots_write");
    const fs::path file = dir.path() / "shot.png";
    std::string error;
    ASSERT_TRUE(ScreenshotFiles::Write(file.string(), "first", error)) << error;
    // An existing file is replaced by a new one, not written over in place: a hard link
    // to the old file keeps the old bytes.
    fs::create_hard_link(file, dir.path() / "old.png");
    ASSERT_TRUE(ScreenshotFiles::Write(file.string(), "second", error)) << error;
    EXPECT_EQ(ReadAll(file), "second");
    EXPECT_EQ(ReadAll(dir.path() / "old.png"), "first");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2) << "no temporary file is left behind";

    // A link in the file's place is refused, and what it points at is untouched.
    const fs::path victim = dir.path() / "victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, dir.path() / "link.png");
    EXPECT_FALSE(ScreenshotFiles::Write((dir.path() / "link.png").string(), "evil", error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(victim), "keep");

    // A missing folder is an error naming the file.
    EXPECT_FALSE(ScreenshotFiles::Write((dir.path() / "none" / "a.png").string(), "x", error));
    EXPECT_NE(error.find("none/a.png"), std::string::npos) << error;
}

TEST(RunnerScreenshotFiles, ScriptNamesStayInTheFolderAndNeverFollowALink) {
    struct Case {
        const char* file;
        const char* problem;  // "" when the name is fine
    };
    const Case cases[] = {
        {"a.png", ""},
        {"sub/b.png", ""},
        {"/tmp/c.png", ""},
        {"", "can't be empty"},
        {"..", "climbs out"},
        {"../a.png", "climbs out"},
        {"sub/../../a.png", "climbs out"},
        {"sub/", "names a folder"},
    };
    for (const Case& c : cases) {
        const std::string problem = ScreenshotFiles::CheckScriptName(c.file);
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.file;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << ": " << problem;
        }
    }

    const test::TempDir data("shots_script");
    const test::TempDir outside("shots_outside");
    std::string error;
    EXPECT_EQ(ScreenshotFiles::ForScript(data.path().string(), "sub/b.png", error),
              (data.path() / "screenshots" / "sub/b.png").string());
    EXPECT_EQ(ScreenshotFiles::ForScript(data.path().string(), "/abs/c.png", error), "/abs/c.png");
    fs::create_directory_symlink(outside.path(), data.path() / "screenshots" / "out");
    EXPECT_EQ(ScreenshotFiles::ForScript(data.path().string(), "out/d.png", error), "");
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;

    // The screenshots folder itself may not be a link either.
    const test::TempDir linked("shots_linked");
    fs::create_directory_symlink(outside.path(), linked.path() / "screenshots");
    int counter = 0;
    EXPECT_EQ(ScreenshotFiles::NextNumbered(linked.path().string(), counter, error), "");
    EXPECT_EQ(ScreenshotFiles::ForScript(linked.path().string(), "e.png", error), "");
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

}  // namespace
}  // namespace qv
