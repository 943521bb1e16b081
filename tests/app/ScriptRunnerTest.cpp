/*
 * Plays short script texts through ScriptRunner on the fixture scenes and checks the outcome's
 * code, line and message, the printed output, and what is left in prefs, time and files. Run
 * parses the text, hands the runner the driver, clock and data directory, and returns its outcome;
 * the frames a script asks for reach the engine through TestDriver. Engine, prefs, clock and log
 * are process-wide, so Fresh sets them up before each test and again wherever a test needs a new
 * game. The driver keeps its counters and switches until a test assigns a new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runner/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Notices.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "tests/app/RunnerFixtureScenes.h"
#include "tests/support/TempDir.h"

namespace qv {
namespace {

// Ticks the engine like the headless loop, and stands in for the window where a test
// needs screenshots, a stop, or a frame that throws past the engine.
class TestDriver : public FrameDriver {
public:
    explicit TestDriver(double frameTime = 1.0 / 60.0) : m_frameTime(frameTime) {}

    bool RunFrame() override {
        // Checked before counting, so with stopAfter = 3 three frames run and the fourth request
        // is refused. A negative value never stops.
        if (stopAfter >= 0 && frames >= stopAfter) return false;
        ++frames;
        // Thrown before Tick, so the engine can't catch it or add an object's name to it; the
        // runner has to turn the bare exception into an outcome. The count has already gone up,
        // which makes throwOnFrame = 2 mean the second frame.
        if (throwOnFrame == frames) throw std::runtime_error("the renderer lost its context");
        Engine::Get().Tick(m_frameTime);
        return true;
    }
    std::string stopReason() const override { return "the window was closed"; }
    double frameTime() const override { return m_frameTime; }
    // The same size the fixture's buttons are placed for: Play's centre is at 640,360 and Pause,
    // 300 higher, at 640,660 in script coordinates, which start at the bottom-left.
    Vector2 screenSize() const override { return {1280.0f, 720.0f}; }
    bool CanScreenshot() const override { return screenshots; }
    bool Screenshot(const std::string& path, std::string& error) override {
        // Writes no file, only records the path, and does so even when told to fail. A test can
        // therefore check where a shot would go, and any folder found on disk was made before this
        // call.
        savedShots.push_back(path);
        if (failShots) error = "disk full";
        return !failShots;
    }

    bool screenshots = true;
    bool failShots = false;
    int stopAfter = -1;
    int throwOnFrame = -1;
    // Frames that got past the stop check, including one that then threw. It runs on across
    // several Run calls in a test.
    int frames = 0;
    std::vector<std::string> savedShots;

private:
    double m_frameTime;
};

// GoogleTest makes a new fixture object for each test, so the driver, output and data directory
// start new there. Within one test they are shared by all its runs, and Fresh leaves them alone.
class RunnerScriptRunner : public testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // The engine, clock, reachability and prefs outlive the fixture object, so they are put back
    // here; otherwise the next test in the process would still read this test's manual clock.
    void TearDown() override {
        Engine::Reset();
        Clock::UseSystem();
        Reachability::Reset();
        Prefs::UseMemory();
    }

    // A new game on the fixture scene; table tests start each case with it.
    void Fresh() {
        Engine::Reset();
        Prefs::UseMemory();
        // Drops the lines earlier runs logged, which `expect log` could otherwise match.
        Log::ClearKept();
        Platform::Reset();
        Reachability::Reset();
        // A fixed start makes the clock part of the status line predictable: 2026-01-01 00:00:00
        // until a script advances it.
        clock = std::make_shared<ManualClock>(Clock::TicksFromCivil(2026, 1, 1));
        Clock::Use(clock);
        // Has to come after the engine reset and before the load, which finds the scene by its
        // registered name.
        testing_runner::RegisterRunnerFixtureScenes();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("RunnerFixture"));
    }

    RunOutcome Run(const std::string& source, bool giveClock = true) {
        const Script script = Script::Parse(source);
        ScriptRunner runner(script, driver, out);
        // The game and the runner share this one clock object, so `advance-clock` moves the time
        // the game reads. Without it the runner has to supply a clock of its own.
        if (giveClock) runner.SetClock(clock);
        runner.SetDataDirectory(dataDir.path().string());
        return runner.Run();
    }

    test::TempDir dataDir{"script_runner"};
    std::shared_ptr<ManualClock> clock;
    TestDriver driver;
    std::ostringstream out;
};

// The status line is where most steps meet. `tap` plays a frame of its own, so by the next one
// Jump is counted but up again. Space is bound to Jump, so pressing it raises both counters. The
// pointer goes down and up over Play, which brings Plays to 2, while the `click` before it counts
// as no pointer press. A press held over several frames is counted once, and its position stays
// after the release.
TEST_F(RunnerScriptRunner, EveryCommandPlaysOnTheFixtureScene) {
    // Later steps rest on earlier ones: the teleport to Spawn puts the player at height 0 for the
    // `near` and `height` checks, and the pointer pair at 640,660 hits Pause with no frame in
    // between, so `wait` runs at time scale 0. `expect inactive tag:Nobody` passes although
    // nothing has that tag.
    const RunOutcome outcome = Run(R"(# every command once
expect scene RunnerFixture
frames 1
expect text Canvas/Status jumps=0 jump=up fire=up axis=0.00 space=0 presses=0 at=0,0 online=yes clock=2026-01-01 00:00:00
click Canvas/Play
expect pref int Plays 1
expect text Canvas/Play Plays: 1
expect log play pressed

tap Jump
hold Fire
axis Horizontal 0.5
pointer 640 360 down
set online false
advance-clock 10
frames 1
expect text Canvas/Status jumps=1 jump=up fire=held axis=0.50 space=0 presses=1 at=640,360 online=no clock=2026-01-01 00:00:10
list buttons
release Fire
key space down
pointer 640 360 up
set online true
frames 1
expect text "Canvas/Status" "jumps=2 jump=held fire=up axis=0.50 space=1 presses=1 at=640,360 online=yes clock=2026-01-01 00:00:10"
key space up
frames 1
expect text Canvas/Status jumps=2 jump=up fire=up axis=0.50 space=1 presses=1 at=640,360 online=yes clock=2026-01-01 00:00:10
expect pref int Plays 2
expect text Canvas/Play/Label Plays: 2

set pref int Coins -4
set pref string Name "Ana \"Ace\" Lu"
expect pref int Coins -4
expect pref string Name Ana "Ace" Lu
expect active tag:Player
expect inactive Canvas/Hidden
expect inactive tag:Nobody
expect active Canvas/Item[1]
expect count tag:Enemy 2
count tag:Enemy
teleport tag:Player 1 2.5 -3
pos tag:Player
teleport find:Player to Spawn
pos Player
expect near Player Spawn 0.01
expect far Player tag:Enemy 0.5
expect height Player -0.5 0.5
look 30 -10
print type:FixtureDirector
pointer 640 660 down
pointer 640 660 up
expect timescale 0
wait 0.5
screenshot shots/paused.png
load RunnerOther
expect scene RunnerOther
expect active Marker
)");
    ASSERT_TRUE(outcome.ok()) << outcome.message;
    // Only `list`, `count`, `pos` and `print` write output; a passing `expect` is silent. Locked
    // and Secret are missing from the buttons because neither can be clicked.
    EXPECT_EQ(out.str(),
              "button Canvas/Play\n"
              "button Canvas/Pause\n"
              "button Canvas/Quit\n"
              "touch Fire\n"
              "touch Jump\n"
              "count tag:Enemy 2\n"
              "pos tag:Player 1.000 2.500 -3.000\n"
              "pos Player 5.000 0.000 -2.000\n"
              "print type:FixtureDirector name=Director tag=Untagged layer=0 active=true self=true "
              "pos=0.000 0.000 0.000 rot=0.000 0.000 0.000 scale=1.000 1.000 1.000 children=0 "
              "components=FixtureDirector\n");
    // frames 1, tap, three times frames 1, and 30 frames of wait 0.5 even at time scale 0.
    EXPECT_EQ(Time::frameCount(), 35u);
    // Real time counts all 35 frames, about 0.583 s. Scaled time counts just the 5 before the
    // pause, about 0.083 s.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 35.0 / 60.0, 1e-9);
    EXPECT_NEAR(Time::time(), 5.0 / 60.0, 1e-6) << "scaled time stood still while paused";
    EXPECT_EQ(driver.savedShots, std::vector<std::string>{(dataDir.path() / "screenshots/shots/paused.png").string()})
        << "a relative FILE goes into the data directory's screenshots folder";
}

// Each case gives a script, the line it must fail at and a part of the message. A closing command
// that stores After shows whether the runner went on past the failure.
TEST_F(RunnerScriptRunner, FirstFailedExpectStopsTheScriptAtItsLine) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    // The cases mark some close distinctions. A missing int is not a 0, and a string under the
    // same key is not an int. `expect inactive` fails on a path that leads nowhere, though it
    // accepts a tag nobody has. Advert commands fail like an expect when no advert or advert
    // manager is there. The player starts about 5.4 m from Spawn, so "more than 100" fails.
    const Case cases[] = {
        {"frames 1\nexpect pref int Plays 3", 2, "line 2: expected pref int Plays = 3, got no int stored"},
        {"set pref string Plays x\nexpect pref int Plays 0", 2, "got no int stored"},
        {"click Canvas/Play\nexpect pref int Plays 2", 2, "line 2: expected pref int Plays = 2, got 1"},
        {"expect pref string Name Ana", 1, "expected pref string Name = \"Ana\", got no string stored"},
        {"expect text Canvas/Play Plays: 7", 1, "line 1: expected text \"Plays: 7\" at Canvas/Play, got \"Plays: 0\""},
        {"expect text Spawn x", 1, "got an object with no text"},
        {"expect scene RunnerOther", 1, "line 1: expected scene \"RunnerOther\", got scene \"RunnerFixture\""},
        {"expect active Canvas/Hidden/Secret", 1,
         "expected active object at Canvas/Hidden/Secret, got an inactive object"},
        {"expect inactive Canvas/Nope", 1, "expected inactive object at Canvas/Nope, got nothing there"},
        {"expect inactive tag:Player", 1, "got an active object"},
        {"click Canvas/Locked", 1,
         "line 1: expected clickable button at Canvas/Locked, got a button that is not interactable"},
        {"click Canvas/Status", 1, "expected clickable button at Canvas/Status, got an object with no button"},
        {"click Canvas/Hidden/Secret", 1, "got an inactive object"},
        {"frames 2\nclick Canvas/Nope", 2, "line 2: expected clickable button at Canvas/Nope, got nothing there"},
        {"pos find:Ghost", 1, "expected an object at find:Ghost, got nothing there"},
        {"teleport Player to Nowhere", 1, "expected an object at Nowhere, got nothing there"},
        {"push Player at Spawn 10", 1, "expected a moving body at Player, got none"},
        {"expect timescale 0.5", 1, "line 1: expected timescale 0.500, got 1.000"},
        {"expect count tag:Enemy 3", 1, "line 1: expected 3 active with tag:Enemy, got 2"},
        {"expect log never said", 1, "expected a log line containing \"never said\", got none"},
        {"expect far Player Spawn 100", 1, "expected more than 100.000 m between Player and Spawn"},
        {"expect height Player 3 4", 1, "expected the height of Player within 3.000..4.000 m, got"},
        {"advert close", 1, "line 1: expected a full-screen advert to close, got none showing"},
        {"advert wait", 1, "expected a full-screen advert whose countdown to run out, got none showing"},
        {"advert show inter", 1, "expected the advert manager, got none in this run"},
        {"expect advert showing rewarded", 1, "expected a full-screen advert of format rewarded, got none showing"},
        {"advert fill\nexpect advert journal LoadInterstitial", 2,
         "expected an advert journal line containing \"LoadInterstitial\", got only lines up to \"script fill\""},
    };
    for (const Case& c : cases) {
        // Needed for each case, as a click or a stored pref would leak into the next: "got 1"
        // holds only if Plays had no earlier clicks.
        Fresh();
        const RunOutcome outcome = Run(std::string(c.script) + "\nset pref int After 1\n");
        EXPECT_EQ(outcome.code, ExitCode::ExpectFailed) << c.script << " -> " << outcome.message;
        EXPECT_EQ(outcome.line, c.line) << c.script;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_FALSE(Prefs::HasKey("After")) << c.script << ": nothing after the failure may run";
    }
}

TEST_F(RunnerScriptRunner, ProblemsFoundBeforePlayingRunNothing) {
    driver.screenshots = false;
    const RunOutcome outcome =
        Run("set pref int Coins 1\nframes 3\nwait abc\nload Nowhere\nscreenshot a.png\nexpect scene Gone\n");
    // The outcome carries the first bad line, 3, but the message lists all four problems, so a
    // script's author can mend them in one go. The two good commands above them must not have run
    // either.
    EXPECT_EQ(outcome.code, ExitCode::BadInput);
    EXPECT_EQ(outcome.line, 3);
    for (const char* fragment : {"line 3: SECONDS must be a number, got 'abc'", "line 4: no scene named \"Nowhere\"",
                                 "line 5: screenshot needs the windowed program", "line 6: no scene named \"Gone\""}) {
        EXPECT_NE(outcome.message.find(fragment), std::string::npos) << outcome.message;
    }
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_FALSE(Prefs::HasKey("Coins"));
}

TEST_F(RunnerScriptRunner, AnErrorInTheGameFailsTheRunAtTheLineThatRaisedIt) {
    const RunOutcome update = Run("frames 2\nset pref int Explode 1\nframes 10\nset pref int After 1\n");
    EXPECT_EQ(update.code, ExitCode::GameError);
    EXPECT_EQ(update.line, 3);
    EXPECT_NE(update.message.find("line 3: the game raised an error: Update of 'Director' (FixtureDirector) failed: "
                                  "the director blew up"),
              std::string::npos)
        << update.message;
    EXPECT_EQ(Time::frameCount(), 3u) << "the run stops at the first frame that raised an error";
    EXPECT_FALSE(Prefs::HasKey("After"));

    Fresh();
    // Here the builder throws while the scene is loading, so the error belongs to the `load` line
    // and the expect after it is not reached.
    const RunOutcome build = Run("frames 1\nload RunnerBroken\nexpect scene RunnerBroken\n");
    EXPECT_EQ(build.code, ExitCode::GameError);
    EXPECT_EQ(build.line, 2);
    EXPECT_NE(build.message.find("the level file is missing"), std::string::npos) << build.message;

    Fresh();
    // The driver has to be replaced, not just changed: throwOnFrame compares with a frame count
    // that still holds the frames of the runs above.
    driver = TestDriver();
    driver.throwOnFrame = 2;
    const RunOutcome frame = Run("frames 5\n");
    EXPECT_EQ(frame.code, ExitCode::GameError);
    EXPECT_EQ(frame.message, "line 1: the game raised an error: the renderer lost its context");
}

// The number of frames is the wait divided by the frame time, rounded up: 0.05 s at 0.02 s a frame
// is 2.5, so 3 frames, and 0.01 s at 1/60 is 0.6, so 1. An exact multiple gains no extra frame
// (0.1 s is 6), and a wait of 0 plays none.
TEST_F(RunnerScriptRunner, WaitRunsWholeFramesOfRealTime) {
    struct Case {
        double frameTime;
        const char* wait;
        std::uint64_t frames;
    };
    const Case cases[] = {
        {1.0 / 60.0, "wait 1", 60}, {1.0 / 60.0, "wait 0.1", 6}, {1.0 / 60.0, "wait 0.01", 1},
        {0.02, "wait 0.05", 3},     {0.25, "wait 1", 4},         {1.0 / 60.0, "wait 0", 0},
    };
    for (const Case& c : cases) {
        Fresh();
        driver = TestDriver(c.frameTime);
        // Pausing first sets the time scale to 0, so a wait measured in scaled time would never
        // end. The click itself plays no frame, which leaves the frame count to the wait alone.
        ASSERT_TRUE(Run(std::string("click Canvas/Pause\n") + c.wait).ok()) << c.wait;
        EXPECT_EQ(Time::frameCount(), c.frames) << c.wait << " at " << c.frameTime;
    }
}

TEST_F(RunnerScriptRunner, StopsWhenTheDriverCannotRunAnotherFrame) {
    driver.stopAfter = 3;
    const RunOutcome outcome = Run("frames 2\nframes 5\n");
    EXPECT_EQ(outcome.code, ExitCode::Stopped);
    EXPECT_EQ(outcome.message, "line 2: stopped before the end of the script: the window was closed");

    Fresh();
    driver = TestDriver();
    // The driver's error text becomes the message after the line prefix, and the rest of the
    // script is skipped.
    driver.failShots = true;
    const RunOutcome shot = Run("frames 1\nscreenshot out/a.png\nset pref int After 1\n");
    EXPECT_EQ(shot.code, ExitCode::ExpectFailed) << "a failed screenshot fails like an expect, at its line";
    EXPECT_EQ(shot.message, "line 2: disk full");
    EXPECT_FALSE(Prefs::HasKey("After"));
}

TEST_F(RunnerScriptRunner, ScreenshotsStayInTheirFolderUnlessTheFileIsAbsolute) {
    const std::string absolute = (dataDir.path() / "elsewhere.png").string();
    // Three kinds of name: a plain one, one with folders that don't exist yet, and an absolute
    // one, which is used as given. The second keeps its "./" in the path handed to the driver.
    ASSERT_TRUE(Run("screenshot a.png\nscreenshot ./deep/er/b.png\nscreenshot " + absolute + "\n").ok());
    const std::filesystem::path shots = dataDir.path() / "screenshots";
    EXPECT_EQ(driver.savedShots,
              (std::vector<std::string>{(shots / "a.png").string(), (shots / "./deep/er/b.png").string(), absolute}));
    // The driver writes nothing, so the runner must have made these folders before asking for the
    // shot.
    EXPECT_TRUE(std::filesystem::is_directory(shots / "deep" / "er"));

    // Climbing out is refused before anything plays.
    for (const char* file : {"../a.png", "shots/../../a.png", "shots/"}) {
        Fresh();
        driver = TestDriver();
        const RunOutcome outcome = Run(std::string("frames 1\nscreenshot ") + file + "\n");
        EXPECT_EQ(outcome.code, ExitCode::BadInput) << file;
        EXPECT_NE(outcome.message.find("line 2: FILE"), std::string::npos) << outcome.message;
        EXPECT_EQ(Time::frameCount(), 0u) << file;
    }

    // A link where a folder should be is never written through: the run fails at that line.
    Fresh();
    // A new driver starts with no saved shots, so the emptiness check at the end speaks for this
    // run only.
    driver = TestDriver();
    const test::TempDir outside("script_runner_outside");
    // The screenshots folder exists by now because the first run made it; the link could not be
    // created inside it otherwise.
    std::filesystem::create_directory_symlink(outside.path(), shots / "linked");
    const RunOutcome linked = Run("frames 1\nscreenshot linked/c.png\n");
    // Unlike a bad name, a link shows only on disk when the command is played, so this is a
    // failure at its line and not BadInput.
    EXPECT_EQ(linked.code, ExitCode::ExpectFailed);
    EXPECT_NE(linked.message.find("line 2: "), std::string::npos);
    EXPECT_NE(linked.message.find("symbolic link"), std::string::npos) << linked.message;
    EXPECT_TRUE(driver.savedShots.empty());
}

// The game quitting (the pause panel's Quit) ends the run after that command: a
// success when it was the last one, a stop when commands were left unplayed.
TEST_F(RunnerScriptRunner, TheGameQuittingEndsTheRun) {
    struct Case {
        const char* script;
        ExitCode code;
        const char* message;
    };
    // Both scripts quit at the same click. What differs is whether a command is left: with none
    // the run counts as a success, with one it is a stop reported at the line that quit.
    const Case cases[] = {
        {"frames 1\nclick Canvas/Quit\n", ExitCode::Success, ""},
        {"frames 1\nclick Canvas/Quit\nset pref int After 1\n", ExitCode::Stopped,
         "line 2: the game quit here, before the end of the script"},
    };
    for (const Case& c : cases) {
        Fresh();
        driver = TestDriver();
        const RunOutcome outcome = Run(c.script);
        EXPECT_EQ(outcome.code, c.code) << c.script << outcome.message;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_FALSE(Prefs::HasKey("After"));
    }
}

TEST_F(RunnerScriptRunner, AdvanceClockWithoutAFixedClockStartsFromTheCurrentTime) {
    // With no clock handed over, the runner begins at the time the game's clock shows and adds 90
    // s, giving 00:01:30. It must do so on a clock of its own, which the check below proves by
    // finding the original unmoved.
    ASSERT_TRUE(Run("advance-clock 90\nframes 1\nexpect text Canvas/Status jumps=0 jump=up fire=up axis=0.00 space=0 "
                    "presses=0 at=0,0 online=yes clock=2026-01-01 00:01:30\n",
                    false)
                    .ok());
    EXPECT_EQ(clock->UtcNowTicks(), Clock::TicksFromCivil(2026, 1, 1)) << "the clock handed to the game stays put";
}

TEST_F(RunnerScriptRunner, RepeatPlaysItsBlockAndNamesTheRoundOfAFailure) {
    // One outer round is 2 frames plus the inner block twice, so 4; three rounds make 12. The
    // block repeated 0 times is skipped, and the last line adds 1, for 13 in all.
    ASSERT_TRUE(Run("repeat 3\nframes 2\nrepeat 2\nframes 1\nend\nend\nrepeat 0\nframes 50\nend\nframes 1\n").ok());
    EXPECT_EQ(Time::frameCount(), 3u * (2u + 2u) + 1u);

    Fresh();
    // Round 1 leaves Plays at 1 and passes; round 2 makes it 2 and fails. The reported line is the
    // one in the script text, so the round is what tells the two passes apart.
    const RunOutcome outcome = Run("repeat 3\nclick Canvas/Play\nexpect pref int Plays 1\nend\nset pref int After 1\n");
    EXPECT_EQ(outcome.code, ExitCode::ExpectFailed);
    EXPECT_EQ(outcome.line, 3);
    EXPECT_EQ(outcome.message, "line 3 (round 2 of 3): expected pref int Plays = 1, got 2");
    EXPECT_FALSE(Prefs::HasKey("After"));
}

// `press` holds a control as a key bound to it would: through the same holders (a key on
// the same control keeps it down after the release), and only while a player could press
// it on the screen.
TEST_F(RunnerScriptRunner, PressActsThroughTheBindingsAsAKeyWould) {
    const std::string tail = " presses=0 at=0,0 online=yes clock=2026-01-01 00:00:00";
    // Jump gets two holders: `press` first, then the space key. Releasing the first leaves it held
    // by the key without a second press being counted, so jumps stays 1 while space becomes 1.
    // Only when the key goes up too is Jump up.
    const RunOutcome outcome =
        Run("press Jump\nframes 1\n"
            "expect text Canvas/Status jumps=1 jump=held fire=up axis=0.00 space=0" +
            tail +
            "\nkey space down\nrelease Jump\nframes 1\n"
            "expect text Canvas/Status jumps=1 jump=held fire=up axis=0.00 space=1" +
            tail +
            "\nkey space up\nframes 1\n"
            "expect text Canvas/Status jumps=1 jump=up fire=up axis=0.00 space=1" +
            tail + "\n");
    EXPECT_TRUE(outcome.ok()) << outcome.message;

    Fresh();
    // Reports the on-screen button as hidden, so a player could not press it. `press` then has no
    // effect but is no error, and neither is the release of a control that was never held.
    TouchControls::AddOnScreenButton("Jump", [] { return TouchControls::OnScreen::Hidden; });
    const RunOutcome hidden =
        Run("press Jump\nframes 1\n"
            "expect text Canvas/Status jumps=0 jump=up fire=up axis=0.00 space=0" +
            tail + "\nrelease Jump\n");
    EXPECT_TRUE(hidden.ok()) << hidden.message;
}

TEST_F(RunnerScriptRunner, KeysMoveTheAxesBoundToThem) {
    // d drives the axis to 1. Then a goes down and d up before the next frame, so the probe sees
    // only the final state, -1.
    const RunOutcome outcome = Run(
        "key d down\nframes 1\nexpect text Canvas/Status jumps=0 jump=up fire=up axis=1.00 space=0 presses=0 at=0,0 "
        "online=yes clock=2026-01-01 00:00:00\nkey a down\nkey d up\nframes 1\nexpect text Canvas/Status jumps=0 "
        "jump=up fire=up axis=-1.00 space=0 presses=0 at=0,0 online=yes clock=2026-01-01 00:00:00\n");
    EXPECT_TRUE(outcome.ok()) << outcome.message;
}

TEST_F(RunnerScriptRunner, ExpectNoticeReadsWhatThePlayerWasShown) {
    // Fresh doesn't touch notices, so the test clears them itself before and after. The failure
    // message quotes what was shown, and an older notice would change it.
    Notices::Clear();
    Notices::Post("the controls file has 1 mistake");
    EXPECT_TRUE(Run("expect notice 1 mistake\n").ok());
    const RunOutcome missing = Run("expect notice disk is full\n");
    EXPECT_EQ(missing.message,
              "line 1: expected a notice containing \"disk is full\", got only \"the controls file has 1 mistake\"");
    Notices::Clear();
}

// The journal must hold the event with the listed parameters in that order, numbers as
// numbers; where the service writes its file, the file must hold it too.
TEST_F(RunnerScriptRunner, ExpectAnalyticsChecksTheEventItsParametersAndTheFile) {
    AnalyticsSdk::Reset();
    AnalyticsSdk::LogEvent("ad_impression",
                           {{"ad_source", std::string("NetA")}, {"value", 0.5}, {"currency", std::string("USD")}});
    struct Case {
        const char* line;
        bool holds;
    };
    // Listed parameters may leave some out, as value alone does, but must keep the event's order:
    // currency before ad_source fails. Values that are numbers compare as numbers, so 0.50 matches
    // 0.5.
    const Case cases[] = {
        {"expect analytics ad_impression", true},
        {"expect analytics ad_impression ad_source=NetA value=0.50 currency=USD", true},
        {"expect analytics ad_impression value=0.5", true},
        {"expect analytics ad_impression currency=USD ad_source=NetA", false},
        {"expect analytics ad_impression value=0.6", false},
        {"expect analytics ad_impression ad_source=NetB", false},
        {"expect analytics OpenShop", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line).ok(), c.holds) << c.line;
    const RunOutcome wrong = Run("expect analytics ad_impression value=0.6");
    EXPECT_NE(wrong.message.find("got \"ad_impression\" with ad_source=NetA value=0.500 currency=USD"),
              std::string::npos)
        << wrong.message;

    // Kept in memory, but the file it should be in lacks it.
    const std::string file = (dataDir.path() / "analytics.jsonl").string();
    AnalyticsSdk::OpenFile(file);
    // Written after OpenFile, so the file holds just another event and a line that isn't JSON. The
    // check has to get past that line and still report the event as absent.
    std::ofstream(file) << "{\"kind\":\"event\",\"name\":\"other\"}\nnot json\n";
    const RunOutcome missing = Run("expect analytics ad_impression");
    EXPECT_NE(missing.message.find("not in " + file), std::string::npos) << missing.message;
    // This one is logged while the file is open, so it reaches both the journal and the file, and
    // the same kind of expect now holds.
    AnalyticsSdk::LogEvent("ad_impression", {{"value", 0.5}});
    EXPECT_TRUE(Run("expect analytics ad_impression value=0.5").ok());
    // Neither Fresh nor TearDown resets the analytics service, so the test must do it, or later
    // tests would meet its events.
    AnalyticsSdk::OpenFile("");
    AnalyticsSdk::Reset();
}

}  // namespace
}  // namespace qv
