/*
 * Checks how control bindings are read from text, written back and loaded from a file. Parse turns
 * text into a list of Binding values and reports problems through the errors vector, and the tests
 * hold it to an all-or-nothing result. LoadOrCreate is then tried on a missing, a good and a bad
 * file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/Bindings.h"
#include "tests/support/TempDir.h"

namespace qv {
namespace {

TEST(AppBindings, ParsesEveryKindOfLine) {
    std::vector<std::string> errors;
    const Bindings b = Bindings::Parse(
        "# comment\n\nkey W axis Vertical 1\nkey \"left ctrl\" button Roll\nmouse left button WeaponShoot\r\n"
        "pad a button Jump\npadaxis lefty axis Vertical -1\npadaxis rightx look x 900\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The comment and the blank line yield no binding, which leaves six from the eight lines of
    // text. The list keeps file order, so the checks below can go by index.
    ASSERT_EQ(b.all().size(), 6u);
    // The file says "W"; the key name is stored in lower case.
    EXPECT_EQ(b.all()[0], (Binding{BindingSource::Key, "w", BindingTarget::Axis, "Vertical", 1.0f}));
    // Quotes keep a key name with a space together, and a button line, which carries no value, is
    // stored with 1.
    EXPECT_EQ(b.all()[1], (Binding{BindingSource::Key, "left ctrl", BindingTarget::Button, "Roll", 1.0f}));
    EXPECT_EQ(b.all()[2].source, BindingSource::Mouse);
    EXPECT_EQ(b.all()[4].value, -1.0f);
    EXPECT_EQ(b.all()[5], (Binding{BindingSource::PadAxis, "rightx", BindingTarget::Look, "x", 900.0f}));
    EXPECT_EQ(b.For(BindingSource::Key, "left ctrl").size(), 1u);
}

TEST(AppBindings, RefusesBadFilesWholeAndNamesTheLine) {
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
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const Bindings b = Bindings::Parse(c.text, errors);
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().find(c.expected), std::string::npos) << c.text << " -> " << errors.front();
        EXPECT_TRUE(b.empty()) << c.text;
    }
}

TEST(AppBindings, DefaultsCoverTheGameControlsAndRoundTrip) {
    const Bindings defaults = Bindings::Defaults();
    const auto axes = defaults.AxisNames();
    const auto buttons = defaults.ButtonNames();
    for (const char* axis : {"Horizontal", "Vertical", "HCrawlJoystick", "VCrawlJoystick"}) {
        EXPECT_NE(std::find(axes.begin(), axes.end(), axis), axes.end()) << axis;
    }
    for (const char* button : {"Jump", "Roll", "Dock", "superkick", "Fly", "WeaponShoot", "WeaponSwitch", "Rock",
                               "Laser", "gunshoot", "Shooton", "combo", "carspawn", "wleft", "wright"}) {
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), button), buttons.end()) << button;
    }
    // Round trip in two ways: first the default text as a whole, then each binding written by
    // Format and parsed again. A field that Format drops or rounds would make the second
    // comparison fail.
    std::vector<std::string> errors;
    const Bindings reread = Bindings::Parse(Bindings::DefaultText(), errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(reread.all(), defaults.all());
    std::string written;
    for (const Binding& b : defaults.all()) written += Bindings::Format(b) + "\n";
    EXPECT_EQ(Bindings::Parse(written, errors).all(), defaults.all());
}

TEST(AppBindings, LoadOrCreateWritesDefaultsAndFallsBackOnABadFile) {
    const test::TempDir dir("qorvan-app-bindings");
    const std::string path = (dir / "controls.txt").string();
    std::string message;
    EXPECT_EQ(Bindings::LoadOrCreate(path, message).all(), Bindings::Defaults().all());
    EXPECT_TRUE(message.empty());
    ASSERT_TRUE(std::filesystem::exists(path));

    // The temporary stream truncates the file and closes it at the end of the statement, so the
    // text is on disk before the load. A size of 1 shows that a valid file replaces the defaults
    // instead of adding to them.
    std::ofstream(path) << "key j button Jump\n";
    EXPECT_EQ(Bindings::LoadOrCreate(path, message).all().size(), 1u);

    std::ofstream(path) << "key j button Jump\nkey k jump\n";
    const Bindings fallback = Bindings::LoadOrCreate(path, message);
    EXPECT_EQ(fallback.all(), Bindings::Defaults().all());
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    EXPECT_NE(message.find("default controls"), std::string::npos) << message;
}

}  // namespace
}  // namespace qv
