/*
 * Steps the engine frame by frame and watches the x scale of objects that carry a PulseScale. The
 * tests cover the range of the pulse, the rest scale it returns to, the clock it follows and the
 * period it accepts. TweenFixture resets the engine around each test, which also keeps a changed
 * time scale from mattering to the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/PulseScale.h"
#include "tests/platform/tween/TweenFixture.h"

namespace qv {
namespace {

using TweenPulseScale = TweenFixture;

/// Smallest and largest x scale seen over `frames` frames.
std::pair<float, float> ScaleRange(const GameObject& o, int frames) {
    // Both start beyond any scale used here, so the first frame replaces them.
    float lo = 1e9f;
    float hi = -1e9f;
    for (int i = 0; i < frames; ++i) {
        // Measuring moves the whole world on, so the frames spent here count towards the pulse as
        // well.
        Engine::Get().Tick(1.0 / 60.0);
        lo = std::min(lo, o.transform()->localScale().x);
        hi = std::max(hi, o.transform()->localScale().x);
    }
    return {lo, hi};
}

TEST_F(TweenPulseScale, PulsesAboveItsRestScaleAndPutsItBackWhenDisabled) {
    GameObject* button = GameObject::Create("Level3");
    button->transform()->SetLocalScale({2, 2, 2});
    auto* pulse = button->AddComponent<PulseScale>();
    pulse->SetPeakScale(1.2f);
    pulse->SetPeriod(1.0f);

    // Sixty frames are one full period, so both extremes are seen: rest at 2 and peak at 2 * 1.2 =
    // 2.4.
    const auto [lo, hi] = ScaleRange(*button, 60);
    EXPECT_GE(lo, 2.0f);
    EXPECT_NEAR(lo, 2.0f, 1e-3f);
    EXPECT_NEAR(hi, 2.4f, 1e-3f);

    // Stops part of the way through a pulse, so that disabling has something to put back.
    Frames(17);
    EXPECT_NE(button->transform()->localScale(), (Vector3{2, 2, 2}));
    pulse->SetEnabled(false);
    EXPECT_EQ(button->transform()->localScale(), (Vector3{2, 2, 2}));
    Frames(30);
    EXPECT_EQ(button->transform()->localScale(), (Vector3{2, 2, 2}));

    // The menu sets the scale of an idle button, then pulses it again around that.
    button->transform()->SetLocalScale({0.95f, 0.95f, 0.95f});
    pulse->SetEnabled(true);
    // The peak is now 0.95 * 1.2 = 1.14, which shows that the old rest scale of 2 is forgotten.
    const auto [lo2, hi2] = ScaleRange(*button, 60);
    EXPECT_NEAR(lo2, 0.95f, 1e-3f);
    EXPECT_NEAR(hi2, 0.95f * 1.2f, 1e-3f);
}

TEST_F(TweenPulseScale, KeepsPulsingWhileTheGameIsPausedUnlessOnGameTime) {
    GameObject* menu = GameObject::Create("Menu");
    GameObject* world = GameObject::Create("World");
    menu->AddComponent<PulseScale>();
    world->AddComponent<PulseScale>()->SetUseUnscaledTime(false);
    Time::SetTimeScale(0.0f);
    EXPECT_GT(ScaleRange(*menu, 30).second, 1.05f);
    EXPECT_EQ(world->transform()->localScale(), Vector3::One());
}

TEST_F(TweenPulseScale, RefusesAPeriodThatIsNotAboveZero) {
    auto* pulse = GameObject::Create("Button")->AddComponent<PulseScale>();
    pulse->SetPeriod(0.0f);
    EXPECT_EQ(pulse->period(), 1.0f);
    EXPECT_TRUE(Log::Contains("period must be above 0"));
}

}  // namespace
}  // namespace qv
