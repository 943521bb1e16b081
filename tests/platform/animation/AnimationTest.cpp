/*
 * Drives the Animation component through whole engine ticks and compares what its clips write with
 * the curve's value at that moment. Each test starts from a reset engine and an emptied log, plays
 * a clip and steps a counted number of 1/60 s frames, so frame counts translate directly into clip
 * time. The sky clip writes through a callback into the fixture, while the rope clip writes to
 * transforms found by path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

void Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().Tick(1.0 / 60.0);
}

class AnimAnimation : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::ClearKept();
    }

    // The sky's day-to-night blend: a float from 0 to 1 over 7 s.
    Animation* SkyPlayer(WrapMode wrap = WrapMode::Once) {
        GameObject* go = GameObject::Create("Sky");
        auto* player = go->AddComponent<Animation>();
        auto night = std::make_shared<AnimationClip>("night", wrap);
        // The callback holds a pointer to the fixture, so the engine must not tick this player
        // once the test has ended.
        night->SetFloatCurve([this](float v) { value = v; }, AnimationCurve::Linear(0.0f, 0.0f, 7.0f, 1.0f));
        player->AddClip(night);
        return player;
    }

    // -1 lies outside the curve's range of 0 to 1, so reading it back means that no clip has
    // written.
    float value = -1.0f;
};

TEST_F(AnimAnimation, FloatClipRunsZeroToOneOverSevenSecondsThenStops) {
    Animation* player = SkyPlayer();
    ASSERT_TRUE(player->Play("night"));
    // 210 frames are 3.5 s, half of the 7 s clip.
    Step(210);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(player->IsPlaying("night"));
    Step(210);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(player->isPlaying());
    value = -1.0f;
    Step(30);
    EXPECT_EQ(value, -1.0f) << "a stopped clip writes nothing more";
}

TEST_F(AnimAnimation, WrapModesPastTheEnd) {
    struct Case {
        WrapMode wrap;
        float expected;
        bool playing;
    };
    // 8.75 s into a 7 s clip.
    for (const Case& k : {Case{WrapMode::Once, 1.0f, false}, Case{WrapMode::ClampForever, 1.0f, true},
                          Case{WrapMode::Loop, 0.25f, true}, Case{WrapMode::PingPong, 0.75f, true}}) {
        SCOPED_TRACE(static_cast<int>(k.wrap));
        Engine::Reset();
        Animation* player = SkyPlayer(k.wrap);
        player->Play("night");
        // 525 frames are 1.25 clip lengths: Loop is a quarter into its second run (0.25), PingPong
        // a quarter of the way back from 1 (0.75).
        Step(525);
        EXPECT_NEAR(value, k.expected, 1e-4f);
        EXPECT_EQ(player->isPlaying(), k.playing);
    }
}

TEST_F(AnimAnimation, FollowsTimeScaleAndPausesWhileDisabled) {
    Animation* player = SkyPlayer();
    player->Play("night");
    Time::SetTimeScale(0.0f);
    Step(60);
    EXPECT_EQ(value, -1.0f) << "nothing moves at time scale 0";
    Time::SetTimeScale(2.0f);
    // 105 frames at double speed advance the clip by 3.5 s, which is its midpoint.
    Step(105);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    player->SetEnabled(false);
    Step(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(AnimAnimation, PlayAutomaticallyStartsTheDefaultClipOnEnable) {
    Animation* player = SkyPlayer();
    player->SetEnabled(false);
    Step(1);
    player->SetEnabled(true);
    EXPECT_TRUE(player->IsPlaying("night"));
    Step(60);
    player->SetEnabled(false);
    player->SetPlayAutomatically(false);
    player->SetEnabled(true);
    Step(60);
    // One second ran before the pause and one after it; a restart on enabling would read 1.0 here.
    EXPECT_NEAR(player->time(), 2.0f, 1e-4f) << "without it, enabling carries on";
}

TEST_F(AnimAnimation, TransformCurvesDriveAChildByPath) {
    GameObject* rope = GameObject::Create("Rope");
    GameObject* end = GameObject::Create("End", rope->transform());
    auto* player = rope->AddComponent<Animation>();
    auto swing = std::make_shared<AnimationClip>("swing", WrapMode::Loop);
    swing->SetCurve("End", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, -2.0f))
        .SetCurve("End", AnimatedProperty::LocalEulerAnglesZ, AnimationCurve{{0.0f, 0.0f}, {0.5f, 30.0f}, {1.0f, 0.0f}})
        .SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f))
        .SetCurve("Missing/Knot", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    player->AddClip(swing);
    player->Play("swing");
    // 15 frames are 0.25 s: y is a quarter of -2, the angle is halfway up to 30, and the scale is
    // 1 + 0.25 * 2.
    Step(15);
    EXPECT_NEAR(end->transform()->localPosition().y, -0.5f, 1e-4f);
    EXPECT_NEAR(end->transform()->localEulerAngles().z, 15.0f, 1e-3f);
    EXPECT_NEAR(rope->transform()->localScale().x, 1.5f, 1e-4f);
    Step(30);
    player->Play("swing");
    EXPECT_EQ(Log::CountContaining("'Missing/Knot'"), 1u);
}

TEST_F(AnimAnimation, UnknownClipIsRefusedWithOneWarning) {
    Animation* player = SkyPlayer();
    EXPECT_FALSE(player->Play("dawn"));
    EXPECT_FALSE(player->Play("dawn"));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Log::CountContaining("no clip 'dawn'"), 1u);
}

}  // namespace
}  // namespace qv
