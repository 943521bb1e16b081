/*
 * Runs the game without a window and turns the result into an exit status. A script is read,
 * parsed and checked first, then the session starts, then the controls are loaded, and only then
 * do frames run, either through the script runner or through the plain frame loop. Each stage that
 * fails prints its reason to the error stream and returns at once, so later stages can rely on the
 * earlier ones.
 */
#include "app/runner/Headless.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/runner/ControlsFile.h"
#include "app/runner/GameErrors.h"
#include "app/runner/GameSession.h"
#include "app/runner/HeadlessDriver.h"
#include "app/runner/ScriptRunner.h"
#include "app/runner/StopSignal.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// "" when the file was read into `text`, else what went wrong.
std::string ReadScript(const std::string& path, std::string& text) {
    // The error_code overloads report a failed lookup as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::filesystem::exists(path, error) ? "it is not a file" : "no such file";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it can't be opened";
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file passes: copying no characters sets the fail bit on buffer, not on in, and the
    // text is then empty.
    if (in.bad()) return "reading it failed";
    text = buffer.str();
    return "";
}

// Every line of a (possibly multi-line) message, each after `prefix`.
void PrintLines(std::ostream& err, const std::string& prefix, const std::string& message) {
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) err << prefix << line << "\n";
}

std::string FramePrefix(std::int64_t frame) { return "frame " + std::to_string(frame) + ": "; }

}  // namespace

// Frames are numbered from 1, so a limit of 3 runs frames 1 to 3 and a limit of 0 runs none.
// Errors counted before the call are not blamed on these frames, because GameErrors starts from
// the current count.
RunOutcome RunFrames(FrameDriver& driver, std::optional<std::int64_t> limit) {
    GameErrors errors;
    for (std::int64_t frame = 1; !limit || frame <= *limit; ++frame) {
        std::string first;
        try {
            if (!driver.RunFrame()) {
                // Only a signal cuts a counted run short; the game quitting is a normal end.
                if (limit && StopSignal::Requested()) {
                    // The refused frame did not run, hence the minus one: a stop at frame 6 of 10
                    // reports 5 of 10.
                    return RunOutcome::Fail(ExitCode::Stopped, 0,
                                            "stopped after " + std::to_string(frame - 1) + " of " +
                                                std::to_string(*limit) + " frames: " + driver.stopReason());
                }
                Log::Info("headless run ended after " + std::to_string(frame - 1) + " frames: " + driver.stopReason());
                return {};
            }
        } catch (const std::exception& ex) {
            first = ex.what();
        } catch (...) {
            first = "unknown exception";
        }
        // Raised goes first so that it is called even after an exception. When the engine counted
        // an error, its log line replaces the caught text; otherwise the caught text stays in
        // first and still fails the run.
        if (errors.Raised(first) || !first.empty()) {
            return RunOutcome::Fail(ExitCode::GameError, 0, FramePrefix(frame) + "the game raised an error: " + first);
        }
    }
    return {};
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    const StopSignal stopSignal;
    StopSignal::Clear();
    HeadlessDriver driver(options.frameTime,
                          Vector2(static_cast<float>(options.width), static_cast<float>(options.height)));

    Script script;
    const bool scripted = !options.scriptPath.empty();
    if (scripted) {
        std::string text;
        if (const std::string problem = ReadScript(options.scriptPath, text); !problem.empty()) {
            err << "qorvan: can't read the script " << options.scriptPath << ": " << problem << "\n";
            return static_cast<int>(ExitCode::BadInput);
        }
        script = Script::Parse(text);
    }
    ScriptRunner runner(script, driver, out);
    if (scripted) {
        // A malformed script fails before the game starts, so nothing is played or written.
        if (const RunOutcome checked = runner.Check(); !checked.ok()) {
            PrintLines(err, options.scriptPath + ": ", checked.message);
            return checked.exitStatus();
        }
    }

    GameSession session(options);
    if (const RunOutcome started = session.Start(); !started.ok()) {
        err << "qorvan: " << started.message << "\n";
        return started.exitStatus();
    }
    // Built only after Start, which fills in the data directory; with the path still empty, the
    // default controls would be used and controls.txt ignored.
    RunOutcome outcome;
    // The player's bindings, as in the window: a script's keys act through them.
    BoundInput input(LoadControlsFile(session.dataDir()));
    if (scripted) {
        runner.SetClock(session.clock());
        runner.SetInput(&input);
        runner.SetDataDirectory(session.dataDir());
        outcome = runner.Run();
    } else {
        outcome = RunFrames(driver, options.frames);
    }
    // Pushes the script's prints out before the failure lines, which keeps them in order when both
    // streams share a terminal.
    out.flush();
    if (!outcome.ok()) {
        PrintLines(err, scripted ? options.scriptPath + ": " : std::string("qorvan: "), outcome.message);
        Log::Info("headless run failed: " + outcome.message);
    }
    return outcome.exitStatus();
}

int RunHeadless(const Options& options) { return RunHeadless(options, std::cout, std::cerr); }

}  // namespace qv
