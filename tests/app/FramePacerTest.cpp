#include <gtest/gtest.h>

#include <algorithm>

#include "app/runner/FramePacer.h"

namespace qv {
namespace {

struct Played {
    int frames = 0;
    double longestWait = 0.0;
};

// Plays `seconds` of frames that each take `work` seconds, sleeping as the pacer says
// (and waking `lateWake` seconds late, as sleeps do).
Played Play(FramePacer& pacer, double seconds, double work, double lateWake = 0.0, double start = 10.0) {
    Played run;
    double now = start;
    while (now < start + seconds) {
        const double wait = pacer.WaitBefore(now);
        run.longestWait = std::max(run.longestWait, wait);
        if (wait > 0.0) now += wait + lateWake;
        now += work;
        ++run.frames;
    }
    return run;
}

TEST(RunnerFramePacer, HoldsFreeFramesToTheRefreshRate) {
    struct Case {
        int hz;
        double work;
        double lateWake;
        int framesInTenSeconds;
    };
    const Case cases[] = {
        {60, 0.001, 0.0, 600},     // a light frame is held to the display
        {60, 0.001, 0.0003, 600},  // sleeps that wake late still keep the rate
        {144, 0.002, 0.0, 1440},   // a faster display gets more frames
        {0, 0.001, 0.0, 600},      // a display that does not say: 60
        {60, 0.025, 0.0, 400},     // a frame slower than the display is never held
    };
    for (const Case& c : cases) {
        FramePacer pacer;
        pacer.SetRefreshRate(c.hz);
        pacer.SetVsyncClaimed(false);
        EXPECT_TRUE(pacer.pacing());
        const Played run = Play(pacer, 10.0, c.work, c.lateWake);
        EXPECT_NEAR(run.frames, c.framesInTenSeconds, 2) << c.hz << " Hz, " << c.work << " s a frame";
    }
}

TEST(RunnerFramePacer, AStallStartsAfreshInsteadOfRushing) {
    FramePacer pacer;
    pacer.SetRefreshRate(60);
    Play(pacer, 1.0, 0.001);
    // Half a second lost (the window was dragged): the next frames are paced again at
    // once, not run back to back to make up for it.
    EXPECT_EQ(pacer.WaitBefore(20.0), 0.0);
    EXPECT_NEAR(pacer.WaitBefore(20.001), 1.0 / 60.0 - 0.001, 1e-9);
}

TEST(RunnerFramePacer, VsyncThatDoesNotWaitIsFoundOutWithinASecond) {
    FramePacer waits;
    waits.SetRefreshRate(60);
    waits.SetVsyncClaimed(true);
    // Swaps that wait: frames come at the refresh rate by themselves; nothing is added.
    const Played paced = Play(waits, 5.0, 1.0 / 60.0);
    EXPECT_EQ(paced.longestWait, 0.0);
    EXPECT_FALSE(waits.pacing());

    FramePacer idle;
    idle.SetRefreshRate(60);
    idle.SetVsyncClaimed(true);
    // Swaps that return at once: after the first second the pacer holds the frames.
    const Played first = Play(idle, 1.05, 0.001);
    EXPECT_TRUE(idle.pacing());
    EXPECT_GT(first.frames, 900);
    const Played after = Play(idle, 10.0, 0.001, 0.0, 20.0);
    EXPECT_NEAR(after.frames, 600, 2);
}

}  // namespace
}  // namespace qv
