#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/RenderBench.h"
#include "app/runner/Headless.h"
#include "app/runner/Options.h"
#include "app/runner/RunOutcome.h"
#include "app/runner/Windowed.h"
#include "game/scenes/CityPreviewScene.h"
#include "game/scenes/EngineDemoScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RenderBenchScene.h"
#include "game/scenes/VehicleYardScene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/services/Log.h"

namespace {

// Takes `--bench-render FRAMES` (or `--bench-render=FRAMES`) out of the arguments.
// Returns false with `error` on a bad count; `frames` stays 0 when the option is absent.
bool TakeBenchOption(std::vector<const char*>& args, long& frames, std::string& error) {
    // Starts at 1 to pass over the program name. Only the first occurrence is taken; another one
    // stays in the list for ParseOptions.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string arg = args[i];
        std::string value;
        std::size_t used = 1;
        if (arg == "--bench-render") {
            if (i + 1 >= args.size()) {
                error = "--bench-render needs a frame count";
                return false;
            }
            value = args[i + 1];
            used = 2;
        } else if (arg.starts_with("--bench-render=")) {
            value = arg.substr(std::strlen("--bench-render="));
        } else {
            continue;
        }
        // The number has to use up the whole text: "12x" stops early, an empty value or one too
        // large for long sets `ec`, and "-5" parses but fails the test against 1.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
        if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
            error = "--bench-render takes a whole number of frames above 0, not '" + value + "'";
            return false;
        }
        // Removes one entry for the "=" form and two when the count is an argument of its own.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + used));
        return true;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args(argv, argv + argc);
    long benchFrames = 0;
    std::string benchError;
    if (!TakeBenchOption(args, benchFrames, benchError)) {
        std::cerr << "qorvan: " << benchError << "\nrun 'qorvan --help' to see the options\n";
        return static_cast<int>(qv::ExitCode::BadInput);
    }
    const qv::OptionsResult parsed = qv::ParseOptions(static_cast<int>(args.size()), args.data());
    if (!parsed.ok()) {
        std::cerr << "qorvan: " << parsed.error << "\nrun 'qorvan --help' to see the options\n";
        return static_cast<int>(qv::ExitCode::BadInput);
    }
    const qv::Options& options = parsed.options;
    // Debug lines go to qorvan.log; the terminal is for what the player must see.
    if (!options.verbose) qv::Log::SetEchoLevel(qv::LogLevel::Warning);
    if (options.showHelp) {
        std::cout << qv::UsageText()
                  << "  --bench-render FRAMES  time FRAMES frames of the city in a 1280x720 window\n"
                     "                         (vsync off) and print us_per_frame (and, with the automatic\n"
                     "                         render scale, us_per_frame_scale1 of a run at scale 1)\n";
        return 0;
    }
    if (options.showVersion) {
        std::cout << "qorvan " << QORVAN_VERSION << "\n";
        return 0;
    }
    qv::RegisterGameScenes();
    qv::EngineDemoScene::Register();
    qv::RenderBenchScene::Register();
    qv::CityPreviewScene::Register();
    qv::VehicleYardScene::Register();
    // Real-time play takes the city's walk mesh the moment it is ready instead of
    // waiting for it at a fixed frame; scripted and headless runs keep the fixed
    // frame so they replay exactly.
    if (!options.headless && options.scriptPath.empty()) qv::NavMesh::SetLandWhenReady(true);
    if (benchFrames > 0) return qv::RunRenderBench(options, benchFrames);
    return options.headless ? qv::RunHeadless(options) : qv::RunWindowed(options);
}
