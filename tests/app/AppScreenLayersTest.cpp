#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace qv {
namespace {

// Runs the program in a window of the offscreen video driver (software GL, no X) and
// returns its exit status; what it wrote to stderr goes to `log`.
int RunWindowed(const std::string& program, std::vector<std::string> arguments, const std::string& log) {
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QORVAN_RENDER_SCALE", "1", 1);
        if (freopen(log.c_str(), "w", stderr) == nullptr) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The brightest channel over a small square of a screenshot, the y from the top.
int Brightest(const std::filesystem::path& png, int x, int y, int half = 4) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 3);
    if (!pixels) return -1;
    int brightest = 0;
    for (int py = y - half; py <= y + half; ++py) {
        for (int px = x - half; px <= x + half; ++px) {
            if (px < 0 || py < 0 || px >= w || py >= h) continue;
            const unsigned char* p = pixels + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + px) * 3;
            for (int c = 0; c < 3; ++c) brightest = std::max(brightest, static_cast<int>(p[c]));
        }
    }
    stbi_image_free(pixels);
    return brightest;
}

// The black screen the first play opens under covers the walking stick, as it covers
// the rest of the controls; once it lifts, the stick is drawn again.
TEST(AppScreenLayers, TheBlackScreenCoversTheSticks) {
    const std::string program = std::string(QORVAN_BINARY_DIR) + "/app/qorvan";
    ASSERT_TRUE(std::filesystem::exists(program)) << "no program at " << program;
    const test::TempDir temp("screen_layers");
    const std::filesystem::path covered = temp / "covered.png";
    const std::filesystem::path open = temp / "open.png";
    const std::filesystem::path script = temp / "layers.qvs";
    std::ofstream(script) << "set pref int First_Play_Wrestling 0\nload GamePlayScene\nframes 3\n"
                          << "expect active Cover/Blank_Image\nscreenshot " << covered.string() << "\nwait 1.5\n"
                          << "expect inactive Cover/Blank_Image\nscreenshot " << open.string() << "\n";
    const std::filesystem::path log = temp / "stderr.txt";
    const int status =
        RunWindowed(program, {"--data-dir", (temp / "data").string(), "--script", script.string()}, log.string());
    ASSERT_EQ(status, 0) << ReadAll(log);

    // The knob of the first stick sits 1.5 stick radii (0.13 of the short side) in from
    // the bottom-left corner.
    const int knobX = 140, knobY = 720 - 140;
    EXPECT_LT(Brightest(covered, knobX, knobY), 16) << "the stick shows through the black screen";
    EXPECT_GT(Brightest(open, knobX, knobY), 150) << "the stick is drawn when nothing covers it";
}

}  // namespace
}  // namespace qv
