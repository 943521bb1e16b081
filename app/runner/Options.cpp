/*
 * Turns the command line into an Options value, stopping at the first problem. ParseOptions walks
 * the arguments once, splits each into a name and an optional value, and sets the plain switches
 * itself. Names accepted by TakesValue go on to Apply, which converts and range-checks the value
 * before storing it. Errors travel as text, with an empty string meaning success, and one rule
 * about two options together is checked after the walk.
 */
#include "app/runner/Options.h"

#include <string_view>

#include "app/runner/TextNumbers.h"
#include "platform/services/Clock.h"

namespace qv {
namespace {

constexpr int kMaxScreenSide = 16384;

// This list and the chain of names in Apply must agree: a name listed here without a branch there
// would have its value accepted and dropped, since Apply falls through to "".
bool TakesValue(std::string_view name) {
    for (std::string_view option :
         {"--data-dir", "--seed", "--scene", "--clock", "--frames", "--script", "--frame-time", "--size"}) {
        if (name == option) return true;
    }
    return false;
}

// Reads one option's value into `options`; returns what is wrong with it, or "".
std::string Apply(Options& options, std::string_view name, const std::string& value) {
    if (name == "--data-dir") {
        if (value.empty()) return "--data-dir needs a directory";
        options.dataDir = value;
    } else if (name == "--seed") {
        const auto seed = TextNumbers::ParseInt(value);
        // The number is parsed wider than 32 bits so that 4294967296 is seen as too large here,
        // where the cast below would wrap it to 0.
        if (!seed || *seed < 0 || *seed > 0xFFFFFFFFll) {
            return "--seed needs a whole number from 0 to 4294967295, got '" + value + "'";
        }
        options.seed = static_cast<std::uint32_t>(*seed);
    } else if (name == "--scene") {
        if (value.empty()) return "--scene needs a scene name";
        options.scene = value;
    } else if (name == "--clock") {
        const auto ticks = Clock::ParseIso8601(value);
        if (!ticks) return "--clock needs a date and time like 2026-12-23T10:00:00Z, got '" + value + "'";
        options.clockTicks = *ticks;
    } else if (name == "--frames") {
        const auto frames = TextNumbers::ParseInt(value);
        if (!frames || *frames < 0) return "--frames needs a whole number of frames (0 or more), got '" + value + "'";
        options.frames = *frames;
    } else if (name == "--script") {
        if (value.empty()) return "--script needs a file";
        options.scriptPath = value;
    } else if (name == "--frame-time") {
        const auto seconds = TextNumbers::ParseDouble(value);
        if (!seconds || *seconds <= 0.0 || *seconds > 1.0) {
            return "--frame-time needs seconds above 0 and at most 1 (like 0.0166667), got '" + value + "'";
        }
        options.frameTime = *seconds;
    } else if (name == "--size") {
        const auto x = value.find('x');
        // The split is at the first 'x': "1280x720" gives "1280" and "720". Without an 'x' both
        // sides stay empty and the check below reports the whole value.
        const auto width =
            x == std::string::npos ? std::nullopt : TextNumbers::ParseInt(std::string_view(value).substr(0, x));
        const auto height =
            x == std::string::npos ? std::nullopt : TextNumbers::ParseInt(std::string_view(value).substr(x + 1));
        // The upper limit also keeps the casts to int below from losing anything.
        if (!width || !height || *width < 1 || *height < 1 || *width > kMaxScreenSide || *height > kMaxScreenSide) {
            return "--size needs WIDTHxHEIGHT in pixels (like 1280x720), got '" + value + "'";
        }
        options.width = static_cast<int>(*width);
        options.height = static_cast<int>(*height);
    }
    return "";
}

}  // namespace

OptionsResult ParseOptions(int argc, const char* const* argv) {
    OptionsResult result;
    Options& options = result.options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        std::string_view name = argument;
        std::string value;
        bool hasValue = false;
        // Only names starting with "--" are split, at the first '=', so "--data-dir=/a=b" keeps
        // "/a=b" as its value. An argument such as "-h=1" stays whole and ends up as an unknown
        // option.
        if (const auto eq = argument.find('='); argument.starts_with("--") && eq != std::string_view::npos) {
            name = argument.substr(0, eq);
            value = std::string(argument.substr(eq + 1));
            hasValue = true;
        }
        if (name == "--headless" || name == "--offline" || name == "--verbose" || name == "--help" || name == "-h" ||
            name == "--version") {
            // Even an empty value counts: "--headless=" is refused just like "--headless=1".
            if (hasValue) {
                result.error = std::string(name) + " takes no value";
                return result;
            }
            if (name == "--headless") options.headless = true;
            if (name == "--offline") options.offline = true;
            if (name == "--verbose") options.verbose = true;
            if (name == "--help" || name == "-h") options.showHelp = true;
            if (name == "--version") options.showVersion = true;
            continue;
        }
        if (!TakesValue(name)) {
            result.error = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                                     : "unexpected argument '" + std::string(argument) + "'";
            return result;
        }
        if (!hasValue) {
            if (i + 1 >= argc) {
                result.error = std::string(name) + " needs a value";
                return result;
            }
            // The next argument is taken as it stands, even when it starts with '-', and the loop
            // then skips it. So "--seed -1" reaches the range check in Apply instead of being
            // called an unknown option.
            value = argv[++i];
        }
        // Options set before the failing one keep their values in the result, so a caller has to
        // look at the error before using them.
        if (std::string problem = Apply(options, name, value); !problem.empty()) {
            result.error = std::move(problem);
            return result;
        }
    }
    // This waits until the loop is done because the two options may come in either order. The test
    // is whether a frame count was given, not its size, so "--frames 0" with a script is refused
    // too.
    if (options.frames && !options.scriptPath.empty()) {
        result.error = "--frames and --script don't go together; put 'frames N' in the script instead";
    }
    return result;
}

std::string UsageText() {
    return "usage: qorvan [options]\n"
           "\n"
           "  --headless            run with no window, a fixed frame time, as fast as possible\n"
           "  --script FILE         run an automation script (.qvs); exit 0 when every expect holds\n"
           "  --frames N            run N frames, then exit (not with --script)\n"
           "  --scene NAME          start scene (default: the game's first scene)\n"
           "  --data-dir DIR        where progress.db and qorvan.log live\n"
           "                        (default: $XDG_DATA_HOME/qorvan or ~/.local/share/qorvan)\n"
           "  --seed N              seed of the game's random numbers (0..4294967295)\n"
           "  --clock ISO-8601      fix the wall clock at this time, e.g. 2026-12-23T10:00:00Z\n"
           "  --offline             start with the network unreachable\n"
           "  --verbose             echo every log line to the terminal, not only warnings and errors\n"
           "  --frame-time SECONDS  real time of one frame (default 0.0166667)\n"
           "  --size WxH            screen size in pixels (default 1280x720)\n"
           "  --version             print the version and exit\n"
           "  --help                print this help and exit\n"
           "\n"
           "exit status: 0 success, 1 an expect failed, 2 bad option or script,\n"
           "             3 the game raised an error, 4 stopped before the end\n";
}

}  // namespace qv
