#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

/// The command line of `qorvan`, as parsed by ParseOptions.
struct Options {
    bool headless = false;
    bool showHelp = false;
    bool showVersion = false;
    /// Where progress and the log live; empty means the user's data directory.
    std::string dataDir;
    /// Seed of the shared random stream; the stream's default seed when absent.
    std::optional<std::uint32_t> seed;
    /// Start scene; kDefaultStartScene when empty.
    std::string scene;
    bool offline = false;
    /// Every log line goes to the terminal; without it only warnings and errors do
    /// (qorvan.log always gets every line).
    bool verbose = false;
    /// Wall clock fixed at this time (UTC ticks, see Clock) and moved only by scripts.
    std::optional<std::int64_t> clockTicks;
    /// Run this many frames, then exit (not together with a script).
    std::optional<std::int64_t> frames;
    /// Automation script to run.
    std::string scriptPath;
    /// Real seconds each frame stands for.
    double frameTime = 1.0 / 60.0;
    /// Screen size in pixels for pointer routing (and the window, when there is one).
    int width = 1280;
    int height = 720;
};

/// The parsed options, or the first thing wrong with the command line.
struct OptionsResult {
    Options options;
    std::string error;

    bool ok() const { return error.empty(); }
};

/// Reads `qorvan [options]`. Values follow their option as the next argument or after
/// '=' (`--seed 7`, `--seed=7`); the last of a repeated option wins.
OptionsResult ParseOptions(int argc, const char* const* argv);

/// The text of `qorvan --help`.
std::string UsageText();

}  // namespace qv
