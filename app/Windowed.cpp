#include "app/runner/Windowed.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameWindow.h"
#include "app/RenderBench.h"
#include "app/RenderBenchPath.h"
#include "app/WindowDriver.h"
#include "app/runner/ControlsFile.h"
#include "app/runner/GameErrors.h"
#include "app/runner/GameSession.h"
#include "app/runner/Headless.h"
#include "app/runner/RunOutcome.h"
#include "app/runner/ScriptRunner.h"
#include "app/runner/StopSignal.h"
#include "game/core/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/services/Platform.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

constexpr const char* kFullscreenPref = "settings.fullscreen";
constexpr int kBenchWarmup = 30;
constexpr const char* kRenderScaleVariable = "QORVAN_RENDER_SCALE";

int Fail(ExitCode code, const std::string& message) {
    std::cerr << "qorvan: " << message << "\n";
    return static_cast<int>(code);
}

std::string ReadFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::filesystem::exists(path, error) ? "it is not a file" : "no such file";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) return "reading it failed";
    text = buffer.str();
    return "";
}

// Runs frames until the window closes or the game quits; errors the game raises are logged.
int PlayFreely(WindowDriver& driver) {
    GameErrors errors;
    while (true) {
        try {
            if (!driver.RunFrame()) break;
        } catch (const std::exception& ex) {
            Log::Error(std::string("a frame failed: ") + ex.what());
        }
        std::string first;
        if (errors.Raised(first)) std::cerr << "qorvan: the game raised an error: " << first << "\n";
    }
    Log::Info("window run ended: " + driver.stopReason());
    return 0;
}

struct WindowRun {
    Options options;
    bool bench = false;
    long benchFrames = 0;
    /// Where the bench puts its figure: microseconds a frame.
    long* benchMicroseconds = nullptr;
};

int Run(const WindowRun& run) {
    const Options& options = run.options;
    const StopSignal stopSignal;
    StopSignal::Clear();

    Script script;
    const bool scripted = !options.scriptPath.empty() && !run.bench;
    if (scripted) {
        std::string text;
        if (const std::string problem = ReadFile(options.scriptPath, text); !problem.empty()) {
            return Fail(ExitCode::BadInput, "can't read the script " + options.scriptPath + ": " + problem);
        }
        script = Script::Parse(text);
    }

    // The benchmark ticks by real time like play; a script by its fixed frame time.
    const double fixedFrameTime = scripted ? options.frameTime : 0.0;
    // The window needs a depth buffer only when the world is drawn straight into it: at a
    // fixed render scale of 1. Otherwise the world draws into a target of its own, and a
    // window of colour alone is what software GL fills cheaply (the world's stretch, the UI).
    std::string scaleProblem;
    const ResolutionController::Choice scale = WindowDriver::RenderScaleChoice(fixedFrameTime, scaleProblem);
    const bool windowDepth = !scale.automatic && scale.scale >= 1.0f;
    GameWindow window;
    std::string error;
    if (!window.Open(options.width, options.height, false, !run.bench, windowDepth, error)) {
        return Fail(ExitCode::BadInput, error);
    }

    GameSession session(options);
    if (const RunOutcome started = session.Start(); !started.ok()) return Fail(started.code, started.message);

    WindowDriver driver(window.window(), fixedFrameTime, LoadControlsFile(session.dataDir()));
    if (!driver.Init(error)) return Fail(ExitCode::GameError, "the renderer could not start: " + error);
    Platform::SetOpenUrlHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("can't open " + url + ": " + SDL_GetError());
    });
    // On the desktop a share puts the invitation on the clipboard, for the player to paste.
    Platform::SetShareTextHandler([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0) {
            Notices::Post("Invitation copied to the clipboard");
        } else {
            Log::Warning(std::string("can't copy the invitation to the clipboard: ") + SDL_GetError());
            Notices::Post("Can't copy the invitation to the clipboard");
        }
    });
    Platform::SetQuitHandler(nullptr);
    if (!scripted && !run.bench && Prefs::GetInt(kFullscreenPref, 0) == 1) driver.SetFullscreen(true);
    driver.SetOnFullscreen([](bool on) { Prefs::SetInt(kFullscreenPref, on ? 1 : 0); });
    driver.SetDataDirectory(session.dataDir());
    if (!scripted && !run.bench) driver.SetFreePlay(true);

    int status = 0;
    if (run.bench) {
        // The bench plays the city, never the first-launch intro, and leaves the
        // player's own progress alone: from here on progress lives in memory only.
        Prefs::UseMemory();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        const RenderBenchPath path = RenderBenchPath::ForOpenScene();
        // A camera of the bench's own, drawn over the game's: the game's follow
        // cameras place themselves after the hero every frame.
        GameObject* eye = GameObject::Create("Bench_Camera");
        auto* benchCamera = eye->AddComponent<Camera>();
        benchCamera->SetDepth(1000.0f);
        benchCamera->SetFieldOfView(60.0f);
        benchCamera->SetFarClipPlane(2500.0f);
        long benchFrame = 0;
        driver.SetBeforeTick([&](double) {
            path.Place(*benchCamera, benchFrame);
            ++benchFrame;
        });
        std::uint64_t start = 0;
        double scaleSum = 0.0;
        for (long frame = 0; frame < run.benchFrames + kBenchWarmup; ++frame) {
            if (frame == kBenchWarmup) {
                glFinish();
                start = SDL_GetPerformanceCounter();
            }
            if (frame >= kBenchWarmup) scaleSum += driver.renderScale();
            if (!driver.RunFrame()) return Fail(ExitCode::Stopped, "the benchmark stopped: " + driver.stopReason());
        }
        glFinish();
        const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        if (run.benchMicroseconds)
            *run.benchMicroseconds = static_cast<long>(seconds * 1e6 / static_cast<double>(run.benchFrames));
        // What the figure was drawn at: the automatic scale may have lowered the world's resolution.
        char scales[96];
        std::snprintf(scales, sizeof scales,
                      "render bench: world drawn at %.2f of the window on average, %.2f at the end",
                      run.benchFrames > 0 ? scaleSum / static_cast<double>(run.benchFrames) : 1.0,
                      static_cast<double>(driver.renderScale()));
        Log::Info(scales);
        // A picture of the last frame, to check what the figure was measured on.
        if (const char* shot = std::getenv("QORVAN_BENCH_SCREENSHOT"); shot && *shot) {
            if (!driver.Screenshot(shot, error)) std::cerr << "qorvan: " << error << "\n";
        }
        return 0;
    }
    if (scripted) {
        ScriptRunner runner(script, driver, std::cout);
        runner.SetClock(session.clock());
        runner.SetInput(&driver.input().bound());
        runner.SetDataDirectory(session.dataDir());
        const RunOutcome outcome = runner.Run();
        std::cout.flush();
        if (!outcome.ok()) {
            std::cerr << options.scriptPath << ": " << outcome.message << "\n";
            Log::Info("window script failed: " + outcome.message);
        }
        status = outcome.exitStatus();
    } else if (options.frames) {
        const RunOutcome outcome = RunFrames(driver, options.frames);
        if (!outcome.ok()) std::cerr << "qorvan: " << outcome.message << "\n";
        status = outcome.exitStatus();
    } else {
        status = PlayFreely(driver);
    }
    return status;
}

}  // namespace

int RunWindowed(const Options& options) { return Run({options, false, 0}); }

int RunRenderBench(const Options& options, long frames) {
    Options benchOptions = options;
    if (benchOptions.scene.empty()) benchOptions.scene = kRenderBenchScene;
    benchOptions.width = 1280;
    benchOptions.height = 720;
    std::string problem;
    const ResolutionController::Choice scale = WindowDriver::RenderScaleChoice(0.0, problem);
    long automatic = 0;
    if (!scale.automatic) {
        const int status = Run({benchOptions, true, frames, &automatic});
        if (status == 0) std::cout << "us_per_frame=" << automatic << "\n";
        return status;
    }
    // The automatic scale lowers the resolution as frames run late, so its figure partly
    // measures the controller: the same run at a fixed scale of 1 comes first, to compare.
    const char* setting = std::getenv(kRenderScaleVariable);
    const std::string kept = setting ? setting : "";
    long fixed = 0;
    setenv(kRenderScaleVariable, "1", 1);
    int status = Run({benchOptions, true, frames, &fixed});
    if (setting) {
        setenv(kRenderScaleVariable, kept.c_str(), 1);
    } else {
        unsetenv(kRenderScaleVariable);
    }
    if (status != 0) return status;
    status = Run({benchOptions, true, frames, &automatic});
    if (status == 0) std::cout << "us_per_frame=" << automatic << " us_per_frame_scale1=" << fixed << "\n";
    return status;
}

}  // namespace qv
