#include <gtest/gtest.h>

#include "platform/render/ResolutionController.h"

namespace qv::test {
namespace {

constexpr double kTarget = 1.0 / 60.0;

// Feeds one decision window of frames that all take `seconds`; returns the scale after it.
float Window(ResolutionController& controller, double seconds) {
    float scale = controller.scale();
    for (int i = 0; i < ResolutionController::Settings{}.windowFrames; ++i) scale = controller.AddFrame(seconds);
    return scale;
}

TEST(RenderResolutionController, ReadsAutoOrAScaleAndSaysWhatItDidWithTheRest) {
    const ResolutionController controller;
    struct Case {
        const char* text;
        bool automatic;
        float scale;
        bool problem;
    };
    const Case cases[] = {
        {"auto", true, 1.0f, false},   {" AUTO ", true, 1.0f, false}, {"", true, 1.0f, false},
        {"0.75", false, 0.75f, false}, {"1", false, 1.0f, false},     {"2", false, 1.0f, true},
        {"0.1", false, 0.5f, true},    {"fast", true, 1.0f, true},    {"0.75x", true, 1.0f, true},
        {"nan", true, 1.0f, true},
    };
    for (const Case& c : cases) {
        std::string problem;
        const ResolutionController::Choice choice = controller.Parse(c.text, problem);
        EXPECT_EQ(choice.automatic, c.automatic) << c.text;
        if (!c.automatic) {
            EXPECT_FLOAT_EQ(choice.scale, c.scale) << c.text;
        }
        EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
    }
}

TEST(RenderResolutionController, StepsDownUnderLoadButNotForVsyncOrOneHitch) {
    ResolutionController controller;
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    // Frames held at the target by vsync, and a window with a single long loading frame.
    EXPECT_FLOAT_EQ(Window(controller, kTarget), 1.0f);
    for (int i = 0; i < 11; ++i) controller.AddFrame(0.012);
    EXPECT_FLOAT_EQ(controller.AddFrame(0.5), 1.0f);

    // Over the target it goes to the scale predicted to fit, down to the grid of steps:
    // 30 ms at 1 → √(0.95 × 16.7 / 30) ≈ 0.73 → 0.7; then 18.5 ms at 0.7 → 0.648 → 0.6.
    EXPECT_FLOAT_EQ(Window(controller, 0.030), 0.7f);
    EXPECT_EQ(controller.framesSinceChange(), 0);
    EXPECT_FLOAT_EQ(Window(controller, 0.0185), 0.6f);
    EXPECT_FLOAT_EQ(Window(controller, 0.2), 0.5f);
    for (int i = 0; i < 5; ++i) Window(controller, 0.2);
    EXPECT_FLOAT_EQ(controller.scale(), 0.5f);

    // Unpaced frames (no vsync) need no margin: 17.5 ms is late and steps down.
    ResolutionController::Settings unpaced;
    unpaced.lowerMargin = 1.0;
    ResolutionController strict(unpaced);
    ResolutionController lenient;
    EXPECT_FLOAT_EQ(Window(strict, 0.0175), 0.95f);
    EXPECT_FLOAT_EQ(Window(lenient, 0.0175), 1.0f);
}

TEST(RenderResolutionController, StepsBackUpOnlyAfterACooldownAndWhenTheLargerScaleFits) {
    ResolutionController controller;
    Window(controller, 0.0185);
    ASSERT_FLOAT_EQ(controller.scale(), 0.9f);
    // Fast enough for more, but it waits out the cooldown first.
    const int cooldown = ResolutionController::Settings{}.raiseCooldownWindows;
    for (int i = 0; i < cooldown; ++i) EXPECT_FLOAT_EQ(Window(controller, 0.010), 0.9f) << i;
    EXPECT_FLOAT_EQ(Window(controller, 0.010), 0.95f);
    // Just under the target: the larger scale is predicted to miss it, so the scale holds.
    EXPECT_FLOAT_EQ(Window(controller, 0.0145), 0.95f);
    EXPECT_FLOAT_EQ(Window(controller, 0.005), 1.0f);
    EXPECT_FLOAT_EQ(Window(controller, 0.001), 1.0f);
}

TEST(RenderResolutionController, AFixedScaleIgnoresFrameTimes) {
    ResolutionController controller;
    controller.Apply({false, 0.8f});
    EXPECT_FLOAT_EQ(Window(controller, 0.2), 0.8f);
    controller.Apply({false, 3.0f});
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
    EXPECT_FLOAT_EQ(Window(controller, 0.2), 1.0f);
    // Back to automatic, it starts from where it stands.
    controller.Apply({false, 0.7f});
    controller.Apply({true, 1.0f});
    EXPECT_FLOAT_EQ(controller.scale(), 0.7f);
    EXPECT_FLOAT_EQ(controller.AddFrame(-1.0), 0.7f);
}

}  // namespace
}  // namespace qv::test
