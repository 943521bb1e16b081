#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "app/runner/Files.h"
#include "app/runner/fpsDisplay.h"
#include "tests/support/TempDir.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(RunnerFiles, UniqueFilenameTakesTheFirstFreeNumber) {
    const test::TempDir dir("files_unique");
    const std::string folder = dir.path().string();
    EXPECT_EQ(Files::GetUniqueFilename(folder, "shot", "png"), "shot1");
    std::ofstream(dir.path() / "shot1.png") << "x";
    std::ofstream(dir.path() / "shot3.png") << "x";
    // Another extension does not take the number.
    std::ofstream(dir.path() / "shot2.jpg") << "x";
    EXPECT_EQ(Files::GetUniqueFilename(folder, "shot", "png"), "shot2");
    EXPECT_EQ(Files::FirstFreeNumber(folder, "shot", "png", 2), 4);
    // A link to nothing still holds its name.
    fs::create_symlink(dir.path() / "gone", dir.path() / "shot4.png");
    EXPECT_EQ(Files::FirstFreeNumber(folder, "shot", "png", 2), 5);
}

TEST(RunnerFpsDisplay, SettlesOnTheFrameRateAndStaysFiniteWhilePaused) {
    fpsDisplay fps;
    EXPECT_EQ(fps.Text(), "0.0 ms (0 fps)");
    for (int k = 0; k < 300; ++k) fps.Update(1.0f / 60.0f);
    EXPECT_EQ(fps.Text(), "16.7 ms (60 fps)");
    // The game paused at time scale 0 still has real frames; a broken frame time is left out.
    fps.Update(std::numeric_limits<float>::quiet_NaN());
    fps.Update(-1.0f);
    EXPECT_EQ(fps.Text(), "16.7 ms (60 fps)");
    for (int k = 0; k < 300; ++k) fps.Update(1.0f / 30.0f);
    EXPECT_EQ(fps.Text(), "33.3 ms (30 fps)");
}

}  // namespace
}  // namespace qv
