/*
 * Feeds binding texts and files to Bindings and compares what comes back, errors included. Parse
 * returns just the bindings of the good lines; FromText and LoadOrCreate also give defaults to the
 * controls that ended up with none. The file tests share a fixture that holds a temporary folder
 * and the problems of the latest load, and cover a file that is missing, empty, partly wrong or
 * impossible to write. The last test checks the default set itself for clashes between controls.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/input/Bindings.h"
#include "platform/input/InputNames.h"
#include "tests/platform/store/StoreTestSupport.h"
#include "tests/support/TempDir.h"

namespace qv {
namespace {

TEST(AppBindings, ParsesEveryKindOfLine) {
    std::vector<std::string> errors;
    const Bindings b = Bindings::Parse(
        "# comment\n\nkey W axis Vertical 1\nkey \"left ctrl\" button Roll\nmouse left button WeaponShoot\r\n"
        "pad a button Jump\npadaxis lefty axis Vertical -1\npadaxis rightx look x 900\n",
        errors);
    // The text after << is evaluated only when the assertion fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Eight lines give six bindings: the comment and the blank line bind nothing, and the carriage
    // return after the mouse line does no harm.
    ASSERT_EQ(b.all().size(), 6u);
    // The key name comes back in lower case although the text says W. A button line has no number,
    // so its value is 1.
    EXPECT_EQ(b.all()[0], (Binding{BindingSource::Key, "w", BindingTarget::Axis, "Vertical", 1.0f}));
    EXPECT_EQ(b.all()[1], (Binding{BindingSource::Key, "left ctrl", BindingTarget::Button, "Roll", 1.0f}));
    EXPECT_EQ(b.all()[2].source, BindingSource::Mouse);
    EXPECT_EQ(b.all()[4].value, -1.0f);
    EXPECT_EQ(b.all()[5], (Binding{BindingSource::PadAxis, "rightx", BindingTarget::Look, "x", 900.0f}));
    EXPECT_EQ(b.For(BindingSource::Key, "left ctrl").size(), 1u);
}

TEST(AppBindings, RefusesBadLinesAndNamesTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"kee w axis Vertical 1", "line 1: unknown device"},
        {"key w axis", "line 1: expected"},
        {"key w wiggle Vertical", "unknown target"},
        {"key w axis Vertical fast", "'fast' is not a number"},
        {"key w axis Vertical 3", "from -1 to 1"},
        {"key space button Jump 1", "takes no value"},
        {"mouse thumb button Jump", "unknown mouse button"},
        {"key \"left shift button Roll", "quote is not closed"},
        {"key w look x 1", "only for pad axes"},
        {"padaxis rightx look z 1", "x or y"},
        {"key space button Jump\nkey w axis Vertical nan", "line 2:"},
        {"key spcae button Jump", "unknown key 'spcae'"},
        {"key \"\" button Jump", "input name is empty"},
        {"key a button \"\"", "control name is empty"},
        {"key g button Flyy", "unknown control 'Flyy' (did you mean Fly?)"},
        {"key j button jump", "did you mean Jump?"},
        {"key j button Horizontal", "it is an axis"},
        {"key j axis Jump 1", "it is a button"},
        {"key j button Teleport", "unknown control 'Teleport'"},
        {"pad z button Jump", "unknown pad button 'z'"},
        {"padaxis lefttwist axis Horizontal 1", "unknown pad axis"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const Bindings b = Bindings::Parse(c.text, errors);
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.back().find(c.expected), std::string::npos) << c.text << " -> " << errors.back();
        // None of the texts ends in a newline, so newlines plus one is the line count. The
        // two-line case has one error, which leaves 2 - 1 = 1 binding; a single bad line leaves 1
        // - 1 = 0, so Parse adds no defaults of its own.
        const auto lines = static_cast<std::size_t>(std::count(c.text, c.text + std::strlen(c.text), '\n')) + 1;
        EXPECT_EQ(b.all().size(), lines - errors.size()) << c.text << ": only the good lines are kept";
    }
}

TEST(AppBindings, KeyNamesAreTheOnesTheKeyboardReports) {
    // A character outside ASCII can be a key name when its UTF-8 bytes are complete: the two-byte
    // name here is accepted, while its first byte alone is refused below. Modifiers need their
    // side, so plain shift is refused too.
    for (const char* key :
         {"w", "1", "space", "left shift", "right ctrl", "f12", "keypad 5", "return", "\xc3\xb6", ";"}) {
        EXPECT_TRUE(InputNames::IsKey(key)) << key;
    }
    for (const char* key : {"", "spcae", "shift", "ab", " ", "\t", "\xc3", "f99"}) {
        EXPECT_FALSE(InputNames::IsKey(key)) << key;
    }
}

// A bad line costs only the control it names, which falls back to its defaults; so does
// a control that no line names (misspelt, or added to the game after the file was written).
TEST(AppBindings, EachBrokenOrMissingControlFallsBackToItsDefaults) {
    std::vector<std::string> errors;
    // Jump is the one control that gets a binding from this text. The Roll line is lost to its
    // misspelt key, and the third line names a control that doesn't exist, so Roll and Fly both
    // end up with their defaults.
    const Bindings b = Bindings::FromText("key j button Jump\nkey spcae button Roll\nkey k button Flyy\n", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("line 2: unknown key", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("line 3: unknown control 'Flyy'", 0), 0u) << errors[1];

    // Gathers the input names of a control over all devices. The device itself is left out, so a
    // key and a pad button of the same name would count once.
    auto inputsOf = [&](const std::string& control) {
        std::set<std::string> inputs;
        for (const Binding& binding : b.all()) {
            if (binding.control == control) inputs.insert(binding.input);
        }
        return inputs;
    };
    EXPECT_EQ(inputsOf("Jump"), (std::set<std::string>{"j"})) << "the player's own binding replaces the defaults";
    EXPECT_EQ(inputsOf("Roll"), (std::set<std::string>{"q", "b"}));
    EXPECT_EQ(inputsOf("Fly"), (std::set<std::string>{"g", "y"}));
    EXPECT_EQ(inputsOf("Crouch"), (std::set<std::string>{"c", "rightstick"}));
    EXPECT_EQ(inputsOf("Horizontal").size(), 5u);
}

TEST(AppBindings, DefaultsCoverTheGameControlsAndRoundTrip) {
    const Bindings defaults = Bindings::Defaults();
    const auto axes = defaults.AxisNames();
    const auto buttons = defaults.ButtonNames();
    for (const char* axis : {"Horizontal", "Vertical", "HCrawlJoystick", "VCrawlJoystick"}) {
        EXPECT_NE(std::find(axes.begin(), axes.end(), axis), axes.end()) << axis;
    }
    for (const char* button :
         {"Jump", "Roll", "Dock", "superkick", "Fly", "WeaponShoot", "WeaponSwitch", "Rock", "Laser", "gunshoot",
          "Shooton", "combo", "carspawn", "wleft", "wright", "Crouch", "Walk", "Sprint"}) {
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), button), buttons.end()) << button;
    }
    // Crouch, walk and sprint are held on a key and on a pad button, like the rest.
    for (const char* control : {"Crouch", "Walk", "Sprint"}) {
        bool key = false, pad = false;
        for (const Binding& binding : defaults.all()) {
            if (binding.control != control) continue;
            key = key || binding.source == BindingSource::Key;
            pad = pad || binding.source == BindingSource::Pad;
        }
        EXPECT_TRUE(key && pad) << control;
    }
    EXPECT_EQ(defaults.For(BindingSource::Key, "left shift").front()->control, "Walk");
    std::vector<std::string> errors;
    // Parse is used here because it fills nothing in: a line missing from the default text shows
    // up as a difference instead of being replaced by its default.
    const Bindings reread = Bindings::Parse(Bindings::DefaultText(), errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(reread.all(), defaults.all());
    std::string written;
    for (const Binding& b : defaults.all()) written += Bindings::Format(b) + "\n";
    EXPECT_EQ(Bindings::Parse(written, errors).all(), defaults.all());
}

TEST(AppBindings, FormatQuotesEveryNameThatIsNotOneWord) {
    struct Case {
        const char* input;
        const char* text;
    };
    // A tab or carriage return inside a name is written as it is, between quotes, and an empty
    // name becomes a pair of quotes. The button's value of 1 is left out, since Parse refuses a
    // value after a button.
    const Case cases[] = {
        {"left shift", "key \"left shift\" button Jump"},
        {"a\tb", "key \"a\tb\" button Jump"},
        {"a\rb", "key \"a\rb\" button Jump"},
        {"", "key \"\" button Jump"},
        {"w", "key w button Jump"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bindings::Format({BindingSource::Key, c.input, BindingTarget::Button, "Jump", 1.0f}), c.text);
    }
}

class AppBindingsFile : public testing::Test {
protected:
    Bindings Load() {
        problems.clear();
        return Bindings::LoadOrCreate(path, problems);
    }
    bool Says(const std::string& text) const {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }

    // Declared before path, which is built from it: members are initialised in the order of their
    // declaration.
    const test::TempDir dir{"qorvan-app-bindings"};
    const std::string path = (dir / "controls.txt").string();
    std::vector<std::string> problems;
};

TEST_F(AppBindingsFile, MissingFileIsWrittenWithTheDefaults) {
    EXPECT_EQ(Load().all(), Bindings::Defaults().all());
    EXPECT_TRUE(problems.empty());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Load().all(), Bindings::Defaults().all());
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST_F(AppBindingsFile, NothingUsableInItsPlaceGivesTheDefaultsWithAMessage) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"empty", [&] { std::ofstream(path).flush(); }, "binds nothing"},
        {"comments only", [&] { std::ofstream(path) << "# nothing yet\n\n"; }, "binds nothing"},
        {"folder", [&] { std::filesystem::create_directory(path); }, "a folder is in its place"},
    };
    for (const Case& c : cases) {
        // The case before may have left a file or a folder under this name; remove_all clears
        // either, and a path that doesn't exist is no error.
        std::filesystem::remove_all(path);
        c.make();
        EXPECT_EQ(Load().all(), Bindings::Defaults().all()) << c.name;
        EXPECT_TRUE(Says(c.says)) << c.name;
    }
}

TEST_F(AppBindingsFile, EveryBadLineIsReported) {
    std::ofstream(path) << "key j button Jump\nkey spcae button Roll\n# fine\nkey k button Flyy\n";
    const Bindings loaded = Load();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_TRUE(Says("has 2 mistakes")) << problems.front();
    EXPECT_TRUE(Says("line 2: unknown key 'spcae'"));
    EXPECT_TRUE(Says("line 4: unknown control 'Flyy'"));
    EXPECT_EQ(loaded.For(BindingSource::Key, "j").front()->control, "Jump");
    EXPECT_EQ(loaded.For(BindingSource::Key, "q").front()->control, "Roll");
}

// The first start on a full disk: the defaults can't be written. No cut-off file may
// stay behind for the next start to read as the player's (empty) controls.
TEST_F(AppBindingsFile, FileThatCannotBeWrittenIsNotLeftBehind) {
    // Runs in a child process because the file size limit and the ignored signal apply to a whole
    // process; the load after it, in this one, can write the file again.
    const std::string report = store_test::RunInChild([&] {
        // Writing past the limit raises SIGXFSZ, which would end the process. Ignored, it turns
        // into a failed write that LoadOrCreate can report. With a soft limit of 0 a file can't
        // grow by a single byte, much as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit full{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        std::vector<std::string> said;
        // A statement of its own, so that said is filled before the report below reads it.
        const bool defaults = Bindings::LoadOrCreate(path, said).all() == Bindings::Defaults().all();
        return "defaults=" + std::to_string(defaults) + " said=" + std::to_string(said.size()) +
               (said.empty() ? "" : " " + said.front());
    });
    // The first 19 characters cover the flag, the count and the first letter of the message, so
    // the defaults came back with a single complaint.
    EXPECT_EQ(report.substr(0, 19), "defaults=1 said=1 c") << report;
    EXPECT_NE(report.find("can't write the controls file"), std::string::npos) << report;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    EXPECT_EQ(Load().all(), Bindings::Defaults().all());
    EXPECT_TRUE(problems.empty());
}

// Getting in is pressed on foot, so its key and pad button must mean nothing else there;
// the pedals and steering act only while driving and may share the walking keys.
TEST(AppBindings, GettingInTakesNoKeyOrPadButtonOfTheOnFootControls) {
    const Bindings defaults = Bindings::Defaults();
    // Picks out controls that don't act while walking. GetInVehicle is among them, so a binding is
    // not reported as clashing with itself.
    const auto notOnFoot = [](const std::string& control) {
        return control.rfind("Car", 0) == 0 || control.rfind("Heli", 0) == 0 || control.rfind("Ui", 0) == 0 ||
               control == "GetInVehicle" || control == "GetOutVehicle" || control == "ExitHeli";
    };
    int entries = 0;
    for (const Binding& in : defaults.all()) {
        if (in.control != "GetInVehicle") continue;
        ++entries;
        for (const Binding& other : defaults.all()) {
            if (other.source != in.source || other.input != in.input || notOnFoot(other.control)) continue;
            ADD_FAILURE() << in.input << " gets in and also presses " << other.control;
        }
    }
    // Without any GetInVehicle binding the loop above would check nothing and pass; this catches
    // that.
    EXPECT_GE(entries, 2) << "a key and a pad button";
    for (const char* control :
         {"CarAccel", "CarBrake", "CarLeft", "CarRight", "CarHandBrake", "CarView", "GetOutVehicle"}) {
        bool key = false, pad = false;
        for (const Binding& binding : defaults.all()) {
            if (binding.control != control) continue;
            key = key || binding.source == BindingSource::Key;
            pad = pad || binding.source == BindingSource::Pad || binding.source == BindingSource::PadAxis;
        }
        EXPECT_TRUE(key) << control;
        if (std::string(control) != "CarLeft" && std::string(control) != "CarRight") {
            EXPECT_TRUE(pad) << control;
        }
    }
}

}  // namespace
}  // namespace qv
