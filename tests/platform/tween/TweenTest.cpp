/*
 * Drives tweens through the engine's frame loop and checks the values they write, the callbacks
 * they make and the state their handles report. Each test creates tweens, steps a known number of
 * frames and compares the result with the share of the duration that has passed; at 60 frames a
 * second, 30 frames are half a second. TweenFixture resets the engine before and after every test,
 * so tweens and time scale do not carry over. Setters and callbacks capture test locals by
 * reference, so those locals must live for as long as frames are stepped with the tween active.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "tests/platform/tween/TweenFixture.h"

namespace qv {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    if (Vector3::Approximately(actual, expected, eps)) return ::testing::AssertionSuccess();
    // Returning a result instead of a bool puts both vectors into the failure message.
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Counts a tween's callbacks.
struct Calls {
    int start = 0;
    int update = 0;
    int complete = 0;

    // The callbacks keep a pointer to this object, so it must stay where it is and outlive any
    // frame in which the tween still runs. One object may watch several tweens, and its counts are
    // then sums. The handle is returned so that the call can wrap a tween as it is created.
    TweenHandle Watch(TweenHandle h) {
        return h.OnStart([this] { ++start; }).OnUpdate([this] { ++update; }).OnComplete([this] { ++complete; });
    }
};

using TweenValue = TweenFixture;

TEST_F(TweenValue, LinearIsHalfWayAtHalfTimeWithAnUpdateEveryFrame) {
    float value = -1.0f;
    int values = 0;
    Calls calls;
    const TweenHandle h = calls.Watch(Tween::Value(0.0f, 1.0f, 7.0f, [&](float v) {
        value = v;
        ++values;
    }));

    // Seven seconds are 420 frames, so 210 is the exact middle.
    Frames(210);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(values, 210);
    EXPECT_EQ(calls.update, 210);
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 0);

    Frames(210);
    // Compared exactly: the last frame has to write the end value itself, not a sum of frame times
    // that falls just short of it.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(h.IsActive());
    // Frames after the end must reach neither the setter nor the callbacks.
    Frames(10);
    EXPECT_EQ(values, 420);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenValue, VectorsAndColoursMoveChannelByChannel) {
    Vector3 v;
    Color c;
    Tween::Value(Vector3{0, 0, 0}, Vector3{2, -4, 6}, 1.0f, [&](const Vector3& x) { v = x; });
    Tween::Value(Color{0, 0, 0, 0}, Color{1, 0.5f, 0.25f, 1}, 1.0f, [&](const Color& x) {
        c = x;
    }).SetEase(Ease::InQuad);
    Frames(30);
    // The vector is linear and stands at half of each component. The colour uses InQuad, so its
    // progress is 0.5 * 0.5 = 0.25 and green reaches 0.5 * 0.25 = 0.125.
    EXPECT_TRUE(Near(v, {1, -2, 3}));
    EXPECT_NEAR(c.r, 0.25f, 1e-4f);
    EXPECT_NEAR(c.g, 0.125f, 1e-4f);
    EXPECT_NEAR(c.a, 0.25f, 1e-4f);
    Frames(30);
    EXPECT_EQ(v, (Vector3{2, -4, 6}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 1}));
}

using TweenMove = TweenFixture;

TEST_F(TweenMove, LandsExactlyOnTheTargetWhenItCompletes) {
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({0.3f, 0.0f, -1.7f});
    const Vector3 target{0.1f, 0.7f, -3.3f};
    Calls calls;
    const TweenHandle h = calls.Watch(Tween::Move(hero->transform(), target, 0.8f).SetEase(Ease::OutQuad));

    // The move takes 0.8 * 60 = 48 frames: 47 leave it just short, and the next one must finish
    // it.
    Frames(47);
    EXPECT_NE(hero->transform()->position(), target);
    EXPECT_EQ(calls.complete, 0);
    Frames(1);
    EXPECT_EQ(hero->transform()->position(), target);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(h.IsActive());

    // The handle outlives its tween: every call is harmless.
    TweenHandle stale = h;
    stale.SetEase(Ease::InBack).SetDelay(1.0f).OnComplete([&] { ++calls.complete; });
    stale.Pause();
    stale.Play();
    stale.Kill(true);
    Frames(5);
    // Still 1: neither the callback added late nor the completing kill has any effect on a
    // finished tween.
    EXPECT_EQ(calls.complete, 1);
    EXPECT_FALSE(stale.IsPlaying());
}

TEST_F(TweenMove, LocalMoveIsRelativeToTheParent) {
    GameObject* parent = GameObject::Create("Rig");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Camera", parent->transform());
    Tween::MoveLocal(child->transform(), {0, 2, -4}, 0.5f);
    Frames(30);
    // The tween writes the local position, so that one matches exactly. The world position is
    // worked out through the parent and gets a tolerance.
    EXPECT_EQ(child->transform()->localPosition(), (Vector3{0, 2, -4}));
    EXPECT_TRUE(Near(child->transform()->position(), {10, 2, -4}));
}

TEST_F(TweenMove, DelayWaitsAndTheStartIsWhereTheObjectStandsWhenItEnds) {
    GameObject* hero = GameObject::Create("Hero");
    Calls calls;
    calls.Watch(Tween::Move(hero->transform(), {10, 0, 0}, 1.0f).SetDelay(0.5f));

    Frames(10);
    EXPECT_EQ(hero->transform()->position(), Vector3::Zero());
    EXPECT_EQ(calls.start, 0);
    EXPECT_EQ(calls.update, 0);
    // Knocked aside while the tween waits: it starts from here.
    hero->transform()->SetPosition({5, 0, 0});
    // Together with the first 10 frames this makes 30, exactly the delay of 0.5 s. The tween has
    // started but has hardly moved, hence the wider tolerance.
    Frames(20);
    EXPECT_EQ(calls.start, 1);
    EXPECT_TRUE(Near(hero->transform()->position(), {5, 0, 0}, 1e-3f));

    Frames(30);
    // Half way from the new start is 5 + (10 - 5) / 2 = 7.5. A start taken when the tween was
    // created would give 5 here.
    EXPECT_TRUE(Near(hero->transform()->position(), {7.5f, 0, 0}, 1e-3f));
    Frames(30);
    EXPECT_EQ(hero->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenMove, RotationsScaleAndLookAtReachTheirEnds) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    b->transform()->SetPosition({1, 0, 1});
    // Above and ahead: the turn pitches as well as yaws.
    Tween::LookAt(b->transform(), {1, 5, 6}, 0.2f);
    Tween::Rotate(a->transform(), Quaternion::Euler(0, 90, 0), 0.2f).SetEase(Ease::InOutCubic);
    Tween::Scale(c->transform(), {2, 0.5f, 3}, 0.2f).SetEase(Ease::OutBack);
    // 0.2 s is 12 frames, so all three tweens end on the last of them.
    Frames(12);
    // The direction is the target minus the position: (1, 5, 6) - (1, 0, 1) = (0, 5, 5).
    EXPECT_TRUE(Near(b->transform()->forward(), Vector3{0, 5, 5}.Normalized(), 1e-4f));
    // A yaw of 90 degrees turns forward into right.
    EXPECT_TRUE(Near(a->transform()->forward(), Vector3::Right(), 1e-5f));
    // OutBack overshoots on the way, yet the end must still be the exact scale asked for.
    EXPECT_EQ(c->transform()->localScale(), (Vector3{2, 0.5f, 3}));
}

TEST_F(TweenMove, NullTransformIsReportedAndGivesAnEmptyHandle) {
    const TweenHandle h = Tween::Move(nullptr, {1, 2, 3}, 1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(Log::Contains("no transform"));
    // Stepping on shows that no tween was left behind to use the null transform.
    Frames(2);
}

using TweenTime = TweenFixture;

TEST_F(TweenTime, ScaledTweensStandStillAtTimeScaleZeroAndUnscaledOnesMove) {
    GameObject* world = GameObject::Create("World");
    GameObject* menu = GameObject::Create("Menu");
    Calls worldCalls;
    worldCalls.Watch(Tween::Move(world->transform(), {1, 0, 0}, 1.0f));
    Tween::Move(menu->transform(), {1, 0, 0}, 1.0f).SetUpdate(true);

    Time::SetTimeScale(0.0f);
    // Half a second of real time passes while game time stands still. The world tween must not
    // even fire its start callback, as that belongs to the first frame in which it moves.
    Frames(30);
    EXPECT_EQ(world->transform()->position(), Vector3::Zero());
    EXPECT_EQ(worldCalls.start, 0);
    EXPECT_EQ(worldCalls.update, 0);
    EXPECT_TRUE(Near(menu->transform()->position(), {0.5f, 0, 0}, 1e-3f));

    Time::SetTimeScale(2.0f);
    // 15 frames are 0.25 s, or 0.5 s of game time at double speed, so the world tween is half way.
    // The menu tween ignores the scale and has run for 45 frames, which is 0.75 s.
    Frames(15);
    EXPECT_TRUE(Near(world->transform()->position(), {0.5f, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(menu->transform()->position(), {0.75f, 0, 0}, 1e-3f));
}

using TweenTarget = TweenFixture;

TEST_F(TweenTarget, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* bar = GameObject::Create("HealthBar");
    Calls moveCalls;
    Calls valueCalls;
    int values = 0;
    const TweenHandle move = moveCalls.Watch(Tween::Move(enemy->transform(), {0, 0, 5}, 1.0f));
    // A value tween has no object of its own; SetTarget ties its life to the bar.
    const TweenHandle value = valueCalls.Watch(Tween::Value(1.0f, 0.0f, 1.0f, [&](float) { ++values; }).SetTarget(bar));
    Frames(10);
    Destroy(enemy);
    Destroy(bar);
    // The counts are read only after this frame, so an update made while the destruction takes
    // effect is not held against the tween.
    Frames(1);
    const int movesSeen = moveCalls.update;
    const int valuesSeen = values;

    Frames(120);
    EXPECT_EQ(moveCalls.update, movesSeen);
    EXPECT_EQ(values, valuesSeen);
    EXPECT_EQ(moveCalls.complete, 0);
    EXPECT_EQ(valueCalls.complete, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    // Ending with the target is normal and must not be reported as an error.
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(TweenTarget, TargetDestroyedDuringItsDelayNeverStarts) {
    GameObject* enemy = GameObject::Create("Enemy");
    Calls calls;
    calls.Watch(Tween::Move(enemy->transform(), {0, 0, 5}, 0.3f).SetDelay(0.1f));
    // The object is gone before the first frame, while the tween is still waiting.
    Engine::Get().DestroyImmediate(enemy);
    Frames(60);
    // No count can be negative, so a sum of 0 means that none of the callbacks ran.
    EXPECT_EQ(calls.start + calls.update + calls.complete, 0);
}

TEST_F(TweenTarget, KillAllStopsOnlyThatObjectsTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Calls aCalls;
    Calls bCalls;
    float bValue = 0.0f;
    const TweenHandle aMove = aCalls.Watch(Tween::Move(a->transform(), {1, 0, 0}, 1.0f));
    // A tween may have no setter; this one is here for its callbacks and its target alone.
    const TweenHandle aValue = aCalls.Watch(Tween::Value(0.0f, 1.0f, 1.0f, nullptr).SetTarget(a));
    const TweenHandle bMove = bCalls.Watch(Tween::Move(b->transform(), {2, 0, 0}, 1.0f));
    bCalls.Watch(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { bValue = v; }).SetTarget(b));
    Frames(6);
    const Vector3 aWhere = a->transform()->position();

    // Finds both kinds of tween: the move through its transform and the value through SetTarget.
    Tween::KillAll(a);
    EXPECT_FALSE(aMove.IsActive());
    EXPECT_FALSE(aValue.IsActive());
    EXPECT_TRUE(bMove.IsActive());
    Frames(6);
    EXPECT_EQ(a->transform()->position(), aWhere);
    EXPECT_EQ(aCalls.complete, 0);

    // Completing happens inside the call: the end values and callbacks are checked without another
    // frame. The count is 2 because bCalls watches both of b's tweens.
    Tween::KillAll(b, true);
    EXPECT_EQ(b->transform()->position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(bValue, 1.0f);
    EXPECT_EQ(bCalls.complete, 2);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

using TweenLoops = TweenFixture;

TEST_F(TweenLoops, RestartAndYoyoCyclesFollowTheClock) {
    struct Case {
        int cycles;
        LoopType type;
        int frame;
        float expected;
        bool active;
    };
    // A one-second linear 0 -> 1 tween, sampled at frame counts of 1/60 s.
    const Case cases[] = {
        {3, LoopType::Restart, 30, 0.5f, true},     {3, LoopType::Restart, 90, 0.5f, true},
        {3, LoopType::Restart, 135, 0.25f, true},   {3, LoopType::Restart, 180, 1.0f, false},
        {2, LoopType::Yoyo, 75, 0.75f, true},       {2, LoopType::Yoyo, 105, 0.25f, true},
        {2, LoopType::Yoyo, 120, 0.0f, false},      {3, LoopType::Yoyo, 180, 1.0f, false},
        {-1, LoopType::Yoyo, 615, 0.25f, true},     {-1, LoopType::Yoyo, 675, 0.75f, true},
        {-1, LoopType::Restart, 6015, 0.25f, true},
    };
    // Frame 75 of a yoyo is 1.25 cycles, a quarter of the way back, so 1 - 0.25 = 0.75. Frame 615
    // is 10.25 cycles and runs forward again, giving 0.25. A yoyo with an even number of cycles
    // therefore ends at the start value, and one with an odd number ends at the end value.
    for (const Case& c : cases) {
        // Drops the tween of the previous case. An endless one would otherwise go on writing to a
        // local of an iteration that has ended.
        Engine::Reset();
        float value = -1.0f;
        int completes = 0;
        const TweenHandle h =
            Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetLoops(c.cycles, c.type).OnComplete([&] {
                ++completes;
            });
        Frames(c.frame);
        SCOPED_TRACE(testing::Message() << c.cycles << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " at frame "
                                        << c.frame);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(h.IsActive(), c.active);
        // Completion belongs to the whole run, so three cycles still give one call.
        EXPECT_EQ(completes, c.active ? 0 : 1);
        // While running, the value may differ by rounding; once finished it must be exact.
        if (!c.active) {
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST_F(TweenLoops, EndlessLoopCompletesOnlyWhenKilledWithComplete) {
    float value = -1.0f;
    int completes = 0;
    TweenHandle h =
        Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    // 1000 frames are 33.3 cycles of 0.5 s, so the tween is on its way back to 0 when it is
    // killed.
    Frames(1000);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completes, 0);
    h.Kill(true);
    // An endless yoyo has no last cycle to take the end from; completing it lands on the end
    // value, whichever way it was moving.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenLoops, TimeLeftOverCarriesIntoTheNextCycleAndOutOfTheDelay) {
    float looped = -1.0f;
    float delayed = -1.0f;
    Tween::Value(0.0f, 1.0f, 0.6f, [&](float v) { looped = v; }).SetLoops(3);
    Tween::Value(0.0f, 1.0f, 0.6f, [&](float v) { delayed = v; }).SetDelay(0.1f);
    // Long frames make the remainder visible. The delay uses up 0.1 s of this one, and the other
    // 0.15 s counts as progress: 0.15 / 0.6 = 0.25.
    Engine::Get().Tick(0.25);
    EXPECT_NEAR(delayed, 0.25f, 1e-5f);
    Engine::Get().Tick(0.25);
    Engine::Get().Tick(0.25);
    // After 0.75 s the second cycle is 0.75 - 0.6 = 0.15 s old, again 0.25. Dropping the remainder
    // at the turn would give 0. SetLoops without a type restarts; a yoyo would show 0.75.
    EXPECT_NEAR(looped, 0.25f, 1e-5f);
}

using TweenControl = TweenFixture;

TEST_F(TweenControl, PauseHoldsTheTweenAndPlayCarriesOn) {
    float value = 0.0f;
    Calls calls;
    TweenHandle h = calls.Watch(Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }));
    Frames(30);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    const int updates = calls.update;
    Frames(60);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    EXPECT_EQ(calls.update, updates);
    h.Play();
    EXPECT_TRUE(h.IsPlaying());
    // 30 frames ran before the pause and 30 are left. The 60 paused frames do not count, so the
    // tween must end on the last of these and not before.
    Frames(29);
    EXPECT_EQ(calls.complete, 0);
    Frames(1);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenControl, KillLeavesTheValueKillWithCompleteJumpsToTheEnd) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    Calls aCalls;
    Calls bCalls;
    TweenHandle ha = aCalls.Watch(Tween::Move(a->transform(), {4, 0, 0}, 1.0f));
    // Still in its delay when killed: completing starts it first.
    TweenHandle hb = bCalls.Watch(Tween::Move(b->transform(), {4, 0, 0}, 1.0f).SetDelay(5.0f));
    Frames(15);
    ha.Kill();
    hb.Kill(true);
    // 15 of 60 frames cover a quarter of the way: 4 * 0.25 = 1. A plain kill leaves the object
    // there.
    EXPECT_TRUE(Near(a->transform()->position(), {1, 0, 0}, 1e-3f));
    EXPECT_EQ(aCalls.complete, 0);
    EXPECT_EQ(b->transform()->position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(bCalls.start, 1);
    EXPECT_EQ(bCalls.complete, 1);
    Frames(60);
    EXPECT_TRUE(Near(a->transform()->position(), {1, 0, 0}, 1e-3f));
    // The single completion is b's, from the kill; later frames add none.
    EXPECT_EQ(aCalls.complete + bCalls.complete, 1);
}

TEST_F(TweenControl, CallbacksMayStartAndKillTweens) {
    GameObject* hero = GameObject::Create("Hero");
    int secondDone = 0;
    Tween::Move(hero->transform(), {1, 0, 0}, 0.25f).OnComplete([&] {
        // Starts a tween while the engine is still working through the active ones. It sets out
        // from (1, 0, 0), where the first move ended, so only y changes.
        Tween::Move(hero->transform(), {1, 2, 0}, 0.25f).OnComplete([&] { ++secondDone; });
    });
    // Declared before the tween is made, because the callback captures it by reference and needs
    // the assigned handle when it runs.
    TweenHandle self;
    int selfUpdates = 0;
    self = Tween::Value(0.0f, 1.0f, 1.0f, nullptr).OnUpdate([&] {
        // Kills the tween from within its own update; the count must stop at 3.
        if (++selfUpdates == 3) self.Kill();
    });
    Frames(60);
    EXPECT_EQ(hero->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenControl, ThrowingCallbackIsReportedAndOnlyItsTweenStops) {
    float other = 0.0f;
    const TweenHandle bad =
        Tween::Value(0.0f, 1.0f, 1.0f, nullptr).OnUpdate([] { throw std::runtime_error("slider gone"); });
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { other = v; });
    Frames(60);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(other, 1.0f);
    // One error in 60 frames shows that the tween was stopped at its first throw; otherwise it
    // would throw again in every frame.
    EXPECT_EQ(Engine::Get().errorCount(), 1);
    EXPECT_TRUE(Log::Contains("slider gone"));
}

TEST_F(TweenControl, ResetDropsEveryTweenAndTweensWorkAfterIt) {
    int completes = 0;
    const TweenHandle old = Tween::Value(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { ++completes; });
    // Reset drops the tween without completing it, so completes stays 0 to the end of the test.
    Engine::Reset();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
    float value = 0.0f;
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    Frames(60);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenControl, BadDurationJumpsToTheEnd) {
    float value = 0.0f;
    Tween::Value(0.0f, 3.0f, -2.0f, [&](float v) { value = v; });
    // The message is logged when the tween is created, before any frame has run.
    EXPECT_TRUE(Log::Contains("not a length of time"));
    // The tween still goes through a frame, which writes the end value and removes it.
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

/// A material stand-in with named colours.
struct FakeMaterial {
    std::map<std::string, Color> colors;
    // An unknown name throws here, whereas SetColor adds it.
    Color GetColor(const std::string& name) const { return colors.at(name); }
    void SetColor(const std::string& name, const Color& c) { colors[name] = c; }
};

using TweenFade = TweenFixture;

TEST_F(TweenFade, FadesTheAlphaOfOneNamedColourFromItsValueAtTheStart) {
    FakeMaterial m;
    m.colors["_Color"] = {0.2f, 0.4f, 0.6f, 0.3f};
    m.colors["_EmissionColor"] = {1, 1, 1, 1};
    // The fade reads and writes m itself, so m must outlive the tween.
    Tween::Fade(m, "_Color", 0.0f, 1.0f).SetEase(Ease::InExpo);
    // Set to fully opaque after the fade was made but before it starts.
    m.SetColor("_Color", m.GetColor("_Color").WithAlpha(1.0f));

    Frames(30);
    // InExpo at half time is 2^-5 = 0.03125. The fade has lost that much of an alpha of 1.0, not
    // of the 0.3 it had when the fade was made.
    EXPECT_NEAR(m.colors["_Color"].a, 1.0f - 0.03125f, 1e-3f);
    Frames(30);
    // Only the alpha has changed; red, green and blue are written back as they were.
    EXPECT_EQ(m.colors["_Color"], (Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(m.colors["_EmissionColor"], Color::White());
}

TEST_F(TweenFade, ExplicitStartAlphaAndTiedToItsObject) {
    FakeMaterial m;
    m.colors["_Color"] = Color::Red();
    GameObject* smoke = GameObject::Create("Smoke");
    // The start alpha is given as 0, so the colour's present alpha does not matter: 15 frames of
    // 60 lead to 0.25.
    Tween::Fade(ColorProperty::Of(m, "_Color"), 0.0f, 1.0f, 1.0f).SetTarget(smoke);
    Frames(15);
    EXPECT_NEAR(m.colors["_Color"].a, 0.25f, 1e-3f);
    Destroy(smoke);
    Frames(60);
    // One frame adds 1/60, about 0.017. The tolerance admits one more step before the destruction
    // takes effect, but not two.
    EXPECT_NEAR(m.colors["_Color"].a, 0.25f, 2e-2f);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

}  // namespace
}  // namespace qv
