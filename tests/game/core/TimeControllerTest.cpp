/*
 * Checks the countdown text and the two timer components that use a shared start flag. Each timer
 * class has a static starttimer: while it is raised, every enabled timer of that class writes its
 * remaining time to its text and then subtracts the frame's time. The timer that reaches zero
 * lowers the flag, which stops its whole class but not the other one. Cases build timers with
 * Timer, raise a flag and advance frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/CountdownClock.h"
#include "game/core/TimeController.h"
#include "game/core/TimeControllerAd.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

// The frame length as a float, matching the timers' own arithmetic. Sixty of these make one
// second.
constexpr float kFrame = static_cast<float>(test::kFrame);

std::string Red(const std::string& digits) { return "<color=#ff0000>" + digits + "</color>"; }

// The class flags are process-wide, like the game's: every case starts with both off.
class GameTimeController : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TimeController::starttimer = false;
        TimeControllerAd::starttimer = false;
    }
    void TearDown() override {
        TimeController::starttimer = false;
        TimeControllerAd::starttimer = false;
        EngineTest::TearDown();
    }

    // Puts the timer and its text on one new object. The text starts empty, so a text that is
    // still empty later shows that the timer has not drawn.
    template <typename T>
    static T* Timer(const std::string& name, float seconds) {
        GameObject* object = GameObject::Create(name);
        auto* timer = object->AddComponent<T>();
        timer->timeTM = object->AddComponent<Text>();
        timer->timeToCompleteLevel = seconds;
        return timer;
    }
    template <typename T>
    static std::string Shown(const T* timer) {
        return timer->timeTM->text();
    }
};

TEST_F(GameTimeController, DisplayShowsMinutesAndSecondsOrARedSecondCount) {
    // From 60 s up the text is a 0, the whole minutes, a colon and two digits of seconds: 3725 is
    // 62 * 60 + 5, so "062:05". Below 60 only red seconds remain. Fractions are dropped, so 59.5
    // shows 59, and negative times show 00.
    const struct {
        float seconds;
        std::string text;
    } cases[] = {
        {120.0f, "02:00"},   {65.0f, "01:05"},   {60.0f, "01:00"},    {599.9f, "09:59"},  {600.0f, "010:00"},
        {3725.0f, "062:05"}, {59.5f, Red("59")}, {7.9f, Red("07")},   {10.0f, Red("10")}, {0.5f, Red("00")},
        {0.0f, Red("00")},   {-0.4f, Red("00")}, {-75.0f, Red("00")},
    };
    for (const auto& c : cases) EXPECT_EQ(CountdownClock::Display(c.seconds), c.text) << c.seconds;
}

TEST_F(GameTimeController, EachFrameShowsTheTimeFromBeforeItsStep) {
    TimeController* timer = Timer<TimeController>("Mission", 60.01f);
    TimeController::starttimer = true;

    Frames(1);
    EXPECT_EQ(Shown(timer), "01:00") << "shows 60.01, not the 59.99 left after the step";
    EXPECT_NEAR(timer->timeToCompleteLevel, 60.01f - kFrame, 1e-4f);
    Frames(1);
    EXPECT_EQ(Shown(timer), Red("59"));
}

TEST_F(GameTimeController, TheFrameThatCrossesZeroShowsThePreStepValueAndStopsTheCount) {
    // The first frame draws 1.01 as 01 and leaves about 0.99, which the second frame draws as 00
    // although almost a second is still to run.
    TimeController* timer = Timer<TimeController>("Mission", 1.01f);
    TimeController::starttimer = true;

    Frames(1);
    EXPECT_EQ(Shown(timer), Red("01"));
    EXPECT_TRUE(TimeController::starttimer);
    Frames(1);
    EXPECT_EQ(Shown(timer), Red("00"));
    EXPECT_TRUE(TimeController::starttimer);

    while (TimeController::starttimer && Time::frameCount() < 200) Frames(1);
    // The frame limit in the loop makes a timer that does not stop fail here instead of hanging.
    // 1.01 s needs 61 frames, well below 200.
    ASSERT_FALSE(TimeController::starttimer);
    // The last step is not clamped to zero: 1.01 - 61/60 leaves about -0.007, and the overshoot
    // stays smaller than one frame.
    EXPECT_LE(timer->timeToCompleteLevel, 0.0f);
    EXPECT_GT(timer->timeToCompleteLevel, -kFrame);
    EXPECT_EQ(Shown(timer), Red("00"));

    const float left = timer->timeToCompleteLevel;
    timer->timeTM->SetText("untouched");
    Frames(30);
    EXPECT_EQ(timer->timeToCompleteLevel, left);
    EXPECT_EQ(Shown(timer), "untouched") << "with the flag off the timer does nothing at all";
}

TEST_F(GameTimeController, TheFirstTimerToRunOutFreezesEveryTimerOfItsClassOnly) {
    // Less than one frame, so this timer runs out on its first step.
    TimeController* nearlyOut = Timer<TimeController>("Checkpoint", 0.01f);
    TimeController* other = Timer<TimeController>("Bank", 50.0f);
    TimeControllerAd* advert = Timer<TimeControllerAd>("AdBreak", 200.0f);
    TimeController::starttimer = true;
    TimeControllerAd::starttimer = true;

    Frames(1);
    EXPECT_FALSE(TimeController::starttimer);
    EXPECT_LE(nearlyOut->timeToCompleteLevel, 0.0f);
    EXPECT_EQ(Shown(nearlyOut), Red("00"));

    const float frozen = other->timeToCompleteLevel;
    // Loose on purpose: whether or not this timer took its step in the frame that lowered the
    // flag, it holds at least 49.98.
    EXPECT_GT(frozen, 49.9f);
    Frames(60);
    EXPECT_EQ(other->timeToCompleteLevel, frozen);
    EXPECT_TRUE(TimeControllerAd::starttimer);
    EXPECT_NEAR(advert->timeToCompleteLevel, 200.0f - 61 * kFrame, 1e-3f);
    // The value after the step is 198.98, which would read 03:18, so this also confirms that the
    // text is drawn before the subtraction.
    EXPECT_EQ(Shown(advert), "03:19") << "199 s left going into the 61st frame";
}

TEST_F(GameTimeController, RaisingOneClassFlagDoesNotStartTheOther) {
    TimeController* mission = Timer<TimeController>("Mission", 40.0f);
    TimeControllerAd* advert = Timer<TimeControllerAd>("AdBreak", 200.0f);
    TimeControllerAd::starttimer = true;

    Frames(10);
    EXPECT_EQ(mission->timeToCompleteLevel, 40.0f);
    EXPECT_EQ(Shown(mission), "");
    EXPECT_FALSE(TimeController::starttimer);
    EXPECT_LT(advert->timeToCompleteLevel, 200.0f);
}

TEST_F(GameTimeController, TheCountStandsStillAtTimeScaleZeroAndWhileDisabled) {
    TimeController* paused = Timer<TimeController>("Paused", 30.0f);
    TimeController* disabled = Timer<TimeController>("Off", 30.0f);
    disabled->SetEnabled(false);
    TimeController::starttimer = true;
    // A time scale of zero makes the step zero but does not stop the drawing, hence the red 30 on
    // the paused timer below.
    Time::SetTimeScale(0.0f);

    Frames(120);
    EXPECT_EQ(paused->timeToCompleteLevel, 30.0f);
    EXPECT_EQ(Shown(paused), Red("30"));
    EXPECT_TRUE(TimeController::starttimer);

    Time::SetTimeScale(1.0f);
    Frames(60);
    EXPECT_NEAR(paused->timeToCompleteLevel, 29.0f, 1e-3f);
    EXPECT_EQ(disabled->timeToCompleteLevel, 30.0f);
}

}  // namespace
}  // namespace qv
