/*
 * Runs whole headless sessions through RunHeadless and checks what a caller would see: the exit
 * status, the two output streams and the files in the data directory. Each test fills an Options,
 * often with a script it writes first, and Run keeps the text of the latest session for the
 * checks. Scenes stay registered through Engine::Reset while the frame count starts over, so a
 * test can reset the engine between two sessions and open the same scenes again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/GameSession.h"
#include "app/runner/Headless.h"
#include "game/core/GameSettings.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/services/Platform.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"
#include "tests/app/RunnerFixtureScenes.h"

namespace qv {
namespace {

class RunnerHeadless : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::ClearKept();
        Platform::Reset();
        testing_runner::RegisterRunnerFixtureScenes();
        temp = std::make_unique<test::TempDir>("runner_headless");
        dir = temp->path();
    }
    void TearDown() override {
        Engine::Reset();
        temp.reset();
    }
    std::unique_ptr<test::TempDir> temp;

    // Sets neither a script nor a frame count. A test adds the one it needs; with neither, the run
    // goes on until a signal or the game ends it.
    Options Headless(const std::string& scene) const {
        Options options;
        options.headless = true;
        options.scene = scene;
        options.dataDir = (dir / "data").string();
        return options;
    }

    // The stream is a temporary that closes at the end of its statement, so the text is written
    // out before the path is returned.
    std::string WriteScript(const std::string& name, const std::string& text) const {
        const std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }

    int Run(const Options& options) {
        // Emptied first, so that the checks see the output of this run and not of an earlier one
        // in the same test.
        out.str("");
        err.str("");
        return RunHeadless(options, out, err);
    }

    std::filesystem::path dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(RunnerHeadless, ScriptRunKeepsProgressAndLogInTheDataDirectory) {
    Options options = Headless("RunnerFixture");
    options.scriptPath = WriteScript("first.qvs", "click Canvas/Play\nclick Canvas/Play\nframes 3\ncount tag:Enemy\n");
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_EQ(out.str(), "count tag:Enemy 2\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "progress.db"));
    std::ifstream log(dir / "data" / "qorvan.log");
    const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("play pressed"), std::string::npos);

    // A second run on the same directory sees the first run's progress.
    Engine::Reset();
    // This script clicks nothing, so both the stored number and the button's text must come from
    // the two clicks of the first run.
    options.scriptPath = WriteScript("second.qvs", "expect pref int Plays 2\nexpect text Canvas/Play Plays: 2\n");
    EXPECT_EQ(Run(options), 0) << err.str();
}

TEST_F(RunnerHeadless, OptionsReachTheGame) {
    Options options = Headless("RunnerFixture");
    options.offline = true;
    // The clock starts at noon and stands still while 20 frames run; advance-clock 3600 then moves
    // it one hour, to 13:00:00.
    options.clockTicks = Clock::TicksFromCivil(2030, 6, 1, 12, 0, 0);
    options.frameTime = 0.05;
    options.seed = 7;
    options.scriptPath =
        WriteScript("options.qvs",
                    "wait 1\n"
                    "expect text Canvas/Status jumps=0 jump=up fire=up axis=0.00 space=0 presses=0 at=0,0 "
                    "online=no clock=2030-06-01 12:00:00\n"
                    "advance-clock 3600\nframes 1\n"
                    "expect text Canvas/Status jumps=0 jump=up fire=up axis=0.00 space=0 presses=0 at=0,0 "
                    "online=no clock=2030-06-01 13:00:00\n");
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_EQ(Time::frameCount(), 21u) << "wait 1 at 0.05 s a frame is 20 frames";
    // Equal only if the run seeded the generator with 7 and nothing has drawn from it since: the
    // next number is still the stream's first.
    EXPECT_EQ(Random::NextUInt(), RandomStream(7).NextUInt());
    EXPECT_LT(Clock::UtcNowTicks(), Clock::TicksFromCivil(2030, 6, 1)) << "the system clock is back after the run";
}

TEST_F(RunnerHeadless, ExitStatusSaysHowTheRunEnded) {
    struct Case {
        const char* name;
        const char* scene;
        const char* script;  // empty: no script
        long frames;         // -1: no --frames
        int status;
        const char* fragment;
    };
    // Status 0 is a run that ended as asked, 1 a failed expect, 2 a start that wasn't possible, 3
    // an error raised by the game and 4 a run cut short. A signal gives 0 when the run has no
    // script and no frame count, as nothing was left undone; with 100 frames asked for and 10 run
    // it gives 4.
    const Case cases[] = {
        {"frames run and exit", "RunnerFixture", "", 5, 0, ""},
        {"failed expect", "RunnerFixture", "frames 1\nexpect count tag:Enemy 5\n", -1, 1,
         "fail.qvs: line 2: expected 5 active with tag:Enemy, got 2"},
        {"malformed script", "RunnerFixture", "frames 1\nwait abc\n", -1, 2, "line 2: SECONDS must be a number"},
        {"unknown scene", "Atlantis", "", 5, 2, "no scene named 'Atlantis' in this build (scenes: "},
        {"scene build throws", "RunnerBroken", "", 5, 3,
         "scene 'RunnerBroken': the game raised an error while opening it:"},
        {"frame throws", "RunnerFixture", "set pref int Explode 1\nframes 1\n", -1, 3,
         "line 2: the game raised an error: Update of 'Director'"},
        {"signal during free run", "RunnerSignal", "", -1, 0, ""},
        {"signal during counted run", "RunnerSignal", "", 100, 4,
         "stopped after 10 of 100 frames: stopped by a signal"},
        {"signal during script", "RunnerSignal", "frames 100\n", -1, 4, "line 1: stopped before the end of the script"},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // Prefs are kept in the data directory, so the Explode value set by one case could
        // otherwise reach the next.
        std::filesystem::remove_all(dir / "data");
        Options options = Headless(c.scene);
        if (*c.script) options.scriptPath = WriteScript("fail.qvs", c.script);
        if (c.frames >= 0) options.frames = c.frames;
        EXPECT_EQ(Run(options), c.status) << c.name << ": " << err.str();
        EXPECT_NE(err.str().find(c.fragment), std::string::npos) << c.name << ": " << err.str();
    }
}

TEST_F(RunnerHeadless, DefaultStartSceneMustBeInTheBuild) {
    Options options = Headless("");
    options.frames = 1;
    // Whether the start scene is there depends on what this process has registered so far, such as
    // by a test that calls RegisterGameScenes, so the expected result follows from the answer.
    const bool registered = Engine::Get().IsSceneRegistered(kDefaultStartScene);
    const int status = Run(options);
    if (registered) {
        EXPECT_EQ(status, 0) << err.str();
    } else {
        EXPECT_EQ(status, 2);
        EXPECT_NE(err.str().find("the start scene '" + std::string(kDefaultStartScene) + "' is not in this build"),
                  std::string::npos)
            << err.str();
        EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing is written when the run can't start";
    }
}

TEST_F(RunnerHeadless, FramesRunStopsAtItsCountOrWhenTheGameQuits) {
    Options options = Headless("RunnerFixture");
    options.frames = 50;
    ASSERT_EQ(Run(options), 0) << err.str();
    EXPECT_EQ(Time::frameCount(), 50u);

    Engine::Reset();
    // The quit is asked for before the first frame: the run ends at 0 of 50 frames with status 0,
    // where a signal in a counted run gives 4.
    Platform::QuitApplication();
    EXPECT_EQ(Run(options), 0) << err.str();
    EXPECT_EQ(Time::frameCount(), 0u);
    // TearDown resets the engine but not the platform, so the quit request is taken back here.
    Platform::Reset();
}

TEST_F(RunnerHeadless, SmokeScriptPlaysOnAnyScene) {
    Options options = Headless("RunnerFixture");
    options.scriptPath = std::string(QORVAN_TEST_DIR) + "/e2e/smoke.qvs";
    EXPECT_EQ(Run(options), 0) << err.str();
    EXPECT_NE(out.str().find("button Canvas/Play\n"), std::string::npos) << out.str();
}

TEST_F(RunnerHeadless, SmokeScriptPlaysOnAFreshInstallWithAnySeed) {
    RegisterGameScenes();
    // The README's example as a new player's machine runs it: the default start scene,
    // a data directory nobody has played in, and whatever seed.
    for (const std::optional<std::uint32_t> seed :
         {std::optional<std::uint32_t>{}, std::optional<std::uint32_t>{1u}, std::optional<std::uint32_t>{2u},
          std::optional<std::uint32_t>{3u}}) {
        Engine::Reset();
        // The progress made with the seed before is removed, so each round starts as a first run.
        std::filesystem::remove_all(dir / "data");
        Options options = Headless("");
        options.seed = seed;
        options.scriptPath = std::string(QORVAN_TEST_DIR) + "/e2e/smoke.qvs";
        EXPECT_EQ(Run(options), 0) << "seed " << seed.value_or(RandomStream::kDefaultSeed) << ": " << err.str();
        EXPECT_NE(out.str().find("button "), std::string::npos) << out.str();
    }
}

TEST_F(RunnerHeadless, SettingsFileIsWrittenOnceAndABadOneIsShownAndKept) {
    Options options = Headless("RunnerFixture");
    options.frames = 1;
    ASSERT_EQ(Run(options), 0) << err.str();
    const std::filesystem::path settings = dir / "data" / GameSettings::kFileName;
    EXPECT_TRUE(std::filesystem::exists(settings)) << "written with the defaults on the first run";
    // Opening the stream cuts off the defaults written by the first run. The number stands where a
    // string belongs, which earns the player a notice but doesn't stop the run.
    std::ofstream(settings) << "{\"rateUsUrl\": 7}";
    // Drops what the first run may have posted, so the notice found below belongs to the second.
    Notices::Clear();
    ASSERT_EQ(Run(options), 0) << err.str();
    const std::vector<std::string> posted = Notices::Posted();
    EXPECT_TRUE(std::any_of(posted.begin(), posted.end(), [](const std::string& n) {
        return n.find("\"rateUsUrl\"") != std::string::npos;
    })) << "the player is told which field is wrong";
    std::ifstream kept(settings);
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_EQ(text.str(), "{\"rateUsUrl\": 7}");
    EXPECT_EQ(GameSettings::Get().rateUsUrl, GameSettings::kDefaultRateUsUrl)
        << "the session's end puts the defaults back";
}

TEST_F(RunnerHeadless, UnreadableScriptIsABadStart) {
    Options options = Headless("RunnerFixture");
    options.scriptPath = (dir / "missing.qvs").string();
    EXPECT_EQ(Run(options), 2);
    EXPECT_NE(err.str().find("can't read the script"), std::string::npos) << err.str();
    // A path that exists but is a folder gets the same status with a message of its own.
    options.scriptPath = dir.string();
    EXPECT_EQ(Run(options), 2);
    EXPECT_NE(err.str().find("it is not a file"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace qv
