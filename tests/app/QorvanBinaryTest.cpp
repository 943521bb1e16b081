#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/SqliteProgressStore.h"
#include "support/TempDir.h"

namespace qv {
namespace {

struct ProcessResult {
    int status = -1;
    std::string errorOutput;
};

// Runs the program directly (no shell) and collects what it wrote to stderr.
ProcessResult RunProgram(const std::string& program, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    // These pointers lead into the strings of arguments, so that vector must not change before
    // execv, which also needs the null at the end.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(program.c_str(), argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers the child
        // inherited from the test process.
        _exit(127);
    }
    // While the parent holds a write end open, read never reports the end of the pipe and the loop
    // below would hang.
    close(pipeFds[1]);
    ProcessResult result;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.errorOutput.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waits after the pipe is drained, since a child blocked on a full pipe could not exit.
    waitpid(pid, &status, 0);
    // Death by a signal becomes 128 plus its number: SIGSEGV (11) gives 139, which can't be
    // mistaken for exit code 0 or 2.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TEST(RunnerQorvanBinary, BadStartsExitTwoAndSayWhy) {
    const std::string program = std::string(QORVAN_BINARY_DIR) + "/app/qorvan";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no program at " << program;
    const test::TempDir temp("runner_binary");
    const std::filesystem::path dir = temp.path();
    const std::string script = (dir / "bad.qvs").string();
    std::ofstream(script) << "# a typo on line 3\nframes 1\nwait abc\n";
    const std::string dataDir = (dir / "data").string();

    struct Case {
        std::vector<std::string> arguments;
        const char* fragment;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", dataDir, "--scene", "NoSuchScene"}, "no scene named 'NoSuchScene'"},
        {{"--headless", "--data-dir", dataDir, "--script", script}, "line 3: SECONDS must be a number, got 'abc'"},
        {{"--headless", "--seed", "x"}, "--seed needs a whole number"},
        {{"--frames"}, "--frames needs a value"},
    };
    for (const Case& c : cases) {
        const ProcessResult result = RunProgram(program, c.arguments);
        EXPECT_EQ(result.status, 2) << result.errorOutput;
        EXPECT_NE(result.errorOutput.find(c.fragment), std::string::npos) << result.errorOutput;
    }
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "a run refused at the start writes nothing";
    EXPECT_EQ(RunProgram(program, {"--version"}).status, 0);

    // With no --scene the game opens on its start scene and plays.
    const std::string playDir = (dir / "play").string();
    const ProcessResult played = RunProgram(program, {"--headless", "--data-dir", playDir, "--frames", "30"});
    EXPECT_EQ(played.status, 0) << played.errorOutput;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(playDir) / "progress.db"));

    // Quitting straight after a burst of gunfire, with shells and bullets still in
    // flight, ends cleanly too (the last objects go down with the program).
    const std::string shots = (dir / "shots.qvs").string();
    std::ofstream(shots) << "set pref int First_Play_Wrestling 1\nload GamePlayScene\nframes 5\ntap Shooton\n"
                            "frames 3\nhold gunshoot\nframes 20\n";
    // Uses playDir again, so this run starts from the data the previous one left.
    const ProcessResult quit = RunProgram(program, {"--headless", "--data-dir", playDir, "--script", shots});
    EXPECT_EQ(quit.status, 0) << quit.errorOutput;
}

// The program as a player starts it twice: a progress file with one key's bytes changed
// on disk (every row reads, but the key is out of order) and a controls file with a
// typo. The first run says so on screen and keeps playing with what could be read; the
// write it makes survives into the second run; the old file is kept beside.
TEST(RunnerQorvanBinary, DamagedFilesKeepWhatTheyCanAcrossARestart) {
    const std::string program = std::string(QORVAN_BINARY_DIR) + "/app/qorvan";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no program at " << program;
    const test::TempDir temp("runner_binary_damaged");
    const std::filesystem::path data = temp.path() / "data";
    std::filesystem::create_directories(data);
    const std::string progress = (data / "progress.db").string();
    {
        SqliteProgressStore store(progress);
        for (const char* key : {"Cash", "Day", "Hero", "Laser"}) store.SetInt(key, 2);
    }
    std::string bytes;
    {
        std::ifstream in(progress, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (std::size_t at = bytes.find("Laser"); at != std::string::npos; at = bytes.find("Laser", at)) {
        bytes.replace(at, 5, "Aaser");
    }
    std::ofstream(progress, std::ios::binary | std::ios::trunc) << bytes;
    std::ofstream(data / "controls.txt") << "key spcae button Jump\n";

    const std::string first = (temp.path() / "first.qvs").string();
    std::ofstream(first) << "expect notice progress file was damaged\nexpect notice line 1: unknown key 'spcae'\n"
                            "expect pref int Cash 2\nexpect pref int Aaser 2\nset pref int Aaser 7\nframes 2\n";
    const ProcessResult played = RunProgram(program, {"--headless", "--data-dir", data.string(), "--script", first});
    EXPECT_EQ(played.status, 0) << played.errorOutput;

    const std::string second = (temp.path() / "second.qvs").string();
    std::ofstream(second) << "expect pref int Aaser 7\nexpect pref int Cash 2\n";
    const ProcessResult again = RunProgram(program, {"--headless", "--data-dir", data.string(), "--script", second});
    EXPECT_EQ(again.status, 0) << again.errorOutput;
    EXPECT_TRUE(std::filesystem::exists(progress + ".damaged-1"));
    EXPECT_FALSE(std::filesystem::exists(progress + ".damaged-2")) << "the fresh file is not damaged";
}

// The terminal gets warnings and errors only; qorvan.log gets every line, and --verbose
// brings the debug lines back to the terminal.
TEST(RunnerQorvanBinary, DebugLinesGoToTheLogFileUnlessVerbose) {
    const std::string program = std::string(QORVAN_BINARY_DIR) + "/app/qorvan";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no program at " << program;
    const test::TempDir temp("runner_binary_log");
    const std::filesystem::path dir = temp.path();
    const std::string script = (dir / "warn.qvs").string();
    std::ofstream(script) << "frames 3\nexpect log qorvan \n";
    const std::string quiet = (dir / "quiet").string();
    const ProcessResult q = RunProgram(program, {"--headless", "--data-dir", quiet, "--script", script});
    EXPECT_EQ(q.status, 0) << q.errorOutput;
    EXPECT_EQ(q.errorOutput.find("[info]"), std::string::npos) << q.errorOutput;
    std::ifstream logFile(std::filesystem::path(quiet) / "qorvan.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("[info] qorvan "), std::string::npos) << log;

    const std::string loud = (dir / "loud").string();
    const ProcessResult v = RunProgram(program, {"--headless", "--verbose", "--data-dir", loud, "--script", script});
    EXPECT_EQ(v.status, 0) << v.errorOutput;
    EXPECT_NE(v.errorOutput.find("[info] qorvan "), std::string::npos) << v.errorOutput;
}

std::string FileStart(const std::filesystem::path& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string start(bytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(bytes));
    return in ? start : std::string();
}

// The windowed program on the offscreen video driver (GL with no display): F9 and the
// script's screenshots land in the data directory's screenshots folder as PNGs, and a
// screenshot that can't be written fails the script at its line with status 1.
TEST(RunnerQorvanBinary, WindowedScreenshotsGoIntoTheScreenshotsFolder) {
    const std::string program = std::string(QORVAN_BINARY_DIR) + "/app/qorvan";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no program at " << program;
    const test::TempDir temp("runner_binary_shots");
    const std::filesystem::path dir = temp.path();
    const std::string script = (dir / "shots.qvs").string();
    std::ofstream(script) << "frames 2\nscreenshot first.png\nkey f9 down\nframes 1\nkey f9 up\nframes 1\n"
                             "key f9 down\nframes 1\nkey f9 up\nframes 1\n";
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data / "screenshots");
    std::ofstream(data / "screenshots" / "screenshot1.png") << "an older one";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ProcessResult shots =
        RunProgram(program, {"--data-dir", data.string(), "--scene", "EngineDemo", "--script", script});
    if (shots.status == 2 && shots.errorOutput.find("window") != std::string::npos) {
        unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "no offscreen GL here: " << shots.errorOutput;
    }
    EXPECT_EQ(shots.status, 0) << shots.errorOutput;
    const std::string png = "\x89PNG";
    for (const char* name : {"first.png", "screenshot2.png", "screenshot3.png"}) {
        EXPECT_EQ(FileStart(data / "screenshots" / name, 4), png) << name;
    }
    EXPECT_EQ(FileStart(data / "screenshots" / "screenshot1.png", 4), "an o") << "F9 never overwrites";
    // The window's start-up lines come before the log file opens; they reach it all the same.
    std::ifstream logFile(data / "qorvan.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("[info] OpenGL "), std::string::npos) << log;
    EXPECT_EQ(shots.errorOutput.find("[info]"), std::string::npos) << shots.errorOutput;

    // A link in the folder is not written through: the script stops at that line.
    const test::TempDir outside("runner_binary_outside");
    std::filesystem::create_directory_symlink(outside.path(), data / "screenshots" / "out");
    const std::string linked = (dir / "linked.qvs").string();
    std::ofstream(linked) << "frames 1\nscreenshot out/x.png\nframes 1\n";
    const ProcessResult refused =
        RunProgram(program, {"--data-dir", data.string(), "--scene", "EngineDemo", "--script", linked});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(refused.status, 1) << refused.errorOutput;
    EXPECT_NE(refused.errorOutput.find("line 2: "), std::string::npos) << refused.errorOutput;
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

// The program opens on the consent panel the first time; consent is stored in the data
// directory, so the next launch there goes straight to the splash.
TEST(RunnerQorvanBinary, AFirstLaunchAsksForConsentAndTheNextGoesStraightToTheSplash) {
    const std::string program = std::string(QORVAN_BINARY_DIR) + "/app/qorvan";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "no program at " << program;
    const test::TempDir temp("runner_binary_consent");
    const std::string data = (temp.path() / "data").string();
    const std::string first = (temp.path() / "first.qvs").string();
    std::ofstream(first) << "advert fill\nadvert revenue 0.0125\nframes 2\nexpect scene Qorvan_Splash\n"
                            "expect active Splash_Canvas/Consent_Panel\nwait 12\nexpect scene Qorvan_Splash\n"
                            "click Splash_Canvas/Consent_Panel/Box/Ok\nwait 9.05\nexpect advert showing appopen\n"
                            "advert close\nwait 1.1\nexpect scene Qorvan_MainMenu\n";
    const ProcessResult played = RunProgram(program, {"--headless", "--data-dir", data, "--script", first});
    EXPECT_EQ(played.status, 0) << played.errorOutput;
    // The splash's app-open advert at 9 s: its impression is in the analytics file, one
    // object a line, with its six parameters in order.
    std::ifstream analytics(temp.path() / "data" / "analytics.jsonl");
    std::string line;
    std::getline(analytics, line);
    EXPECT_NE(
        line.find(R"("kind":"event","name":"ad_impression","parameters":[{"name":"ad_platform","value":"AppLovin"},)"
                  R"({"name":"ad_source","value":"QorvanHouse"},{"name":"ad_unit_name","value":"c7e4190fa3d85b62"},)"
                  R"({"name":"ad_format","value":"APPOPEN"},{"name":"value","value":0.0125},)"
                  R"({"name":"currency","value":"USD"}]})"),
        std::string::npos)
        << line;

    const std::string second = (temp.path() / "second.qvs").string();
    std::ofstream(second) << "frames 2\nexpect scene Qorvan_Splash\nexpect inactive Splash_Canvas/Consent_Panel\n"
                             "expect active Splash_Canvas/Splash\nwait 10.1\nexpect scene Qorvan_MainMenu\n";
    const ProcessResult again = RunProgram(program, {"--headless", "--data-dir", data, "--script", second});
    EXPECT_EQ(again.status, 0) << again.errorOutput;
}

}  // namespace
}  // namespace qv
