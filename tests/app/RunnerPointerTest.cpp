#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/HeadlessDriver.h"
#include "app/runner/ScriptRunner.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineTest.h"

namespace qv {
namespace {

// A 1280x720 screen with a button near the bottom-left corner and a slider near the
// top: scripts give pointer points from the bottom-left, the UI reads them from the
// top-left, so a wrong flip misses both.
class RunnerPointer : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Canvas* canvas = UiFactory::Canvas("Canvas");
        UiFactory::Button(canvas, "Fire", UiPlace::At(UiAnchor::BottomLeft, {100.0f, 50.0f}, {200.0f, 100.0f}), "Fire",
                          [this] { ++m_clicks; });
        m_slider =
            UiFactory::Slider(canvas, "Volume", UiPlace::At(UiAnchor::TopLeft, {100.0f, -50.0f}, {400.0f, 40.0f}));
        Frames(1);
    }

    RunOutcome Play(const std::string& source) {
        HeadlessDriver driver(1.0 / 60.0, {1280.0f, 720.0f});
        std::ostringstream out;
        const Script script = Script::Parse(source);
        ScriptRunner runner(script, driver, out);
        return runner.Run();
    }

    int m_clicks = 0;
    Slider* m_slider = nullptr;
};

TEST_F(RunnerPointer, PressAndReleaseOnAButtonClicksItOnceAndNowhereElse) {
    // The button spans x 100..300, y 50..150 from the bottom; 570 is its mirror from the top.
    const RunOutcome outcome = Play(
        "pointer 200 100 down\nframes 1\npointer 200 100 up\nframes 1\n"
        "pointer 200 620 down\nframes 1\npointer 200 620 up\nframes 1\n");
    ASSERT_TRUE(outcome.ok()) << outcome.message;
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(RunnerPointer, PressingThenReleasingElsewhereDragsTheSliderAndClicksNothing) {
    // The slider spans x 100..500, y 630..670 from the bottom.
    const RunOutcome outcome =
        Play("pointer 150 650 down\nframes 1\npointer 400 650 down\nframes 1\npointer 400 100 up\nframes 1\n");
    ASSERT_TRUE(outcome.ok()) << outcome.message;
    EXPECT_NEAR(m_slider->value(), 0.75f, 0.1f) << "the drag should end where the pointer left the slider's range";
    EXPECT_EQ(m_clicks, 0) << "a release over the button after a drag elsewhere is no click";
}

}  // namespace
}  // namespace qv
