/*
 * Checks that calls delayed with Invoke and InvokeRepeating follow scaled game time, can be
 * cancelled, and last as long as their component. Each test attaches a Ticker, schedules its
 * methods, moves the engine on with Seconds or Frames, and reads the Ticker's counters. The waits
 * stop a little before or after a due time, so that frame steps don't decide the result.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace qv::test {
namespace {

class Ticker : public Component {
public:
    int fired = 0;
    int other = 0;
    std::vector<double> firedAt;
    void Fire() {
        ++fired;
        firedAt.push_back(Time::time());
    }
    void Other() { ++other; }
    // Schedules itself again from inside its own call and stops at the third, so a pass that also
    // ran newly added calls would reach 3 within one frame.
    void ZeroChain() {
        ++fired;
        if (fired < 3) Invoke(&Ticker::ZeroChain, 0.0f);
    }
};

class TimeDelayedCalls : public EngineTest {};

TEST_F(TimeDelayedCalls, FireAfterGameTimeAtEachScale) {
    struct Case {
        float scale;
        double realSecondsBeforeFire;
    };
    // Delay of 1 s of game time: at 0.5 it takes 2 real seconds; at 0 it never fires.
    for (const Case c : {Case{1.0f, 1.0}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.scale);
        Engine::Reset();
        auto* t = GameObject::Create("T")->AddComponent<Ticker>();
        Time::SetTimeScale(c.scale);
        t->Invoke(&Ticker::Fire, 1.0f);
        // Stops 0.05 real seconds early, then goes 0.05 past the due time. At scale 0.5 that is
        // 1.95 s real for 0.975 s of game time, then 2.05 s for 1.025 s.
        Seconds(c.realSecondsBeforeFire - 0.05);
        EXPECT_EQ(t->fired, 0);
        Seconds(0.1);
        EXPECT_EQ(t->fired, 1);
        Seconds(3.0);
        EXPECT_EQ(t->fired, 1) << "one-shot";
    }
    Engine::Reset();
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    Time::SetTimeScale(0.0f);
    t->Invoke(&Ticker::Fire, 1.0f);
    Seconds(10.0);
    EXPECT_EQ(t->fired, 0) << "frozen at scale 0";
    EXPECT_TRUE(t->IsInvoking(&Ticker::Fire));
}

TEST_F(TimeDelayedCalls, SeveralPendingCallsOfOneMethodEachFire) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    t->Invoke(&Ticker::Fire, 0.5f);
    t->Invoke(&Ticker::Fire, 0.5f);
    t->Invoke(&Ticker::Fire, 1.0f);
    // Both calls due at 0.5 must count, so equal requests are not merged. The third comes due
    // before 1.1.
    Seconds(0.6);
    EXPECT_EQ(t->fired, 2);
    Seconds(0.5);
    EXPECT_EQ(t->fired, 3);
}

TEST_F(TimeDelayedCalls, CancelByMethodOrAll) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    t->Invoke(&Ticker::Fire, 0.5f);
    t->Invoke(&Ticker::Other, 0.5f);
    t->CancelInvoke(&Ticker::Fire);
    EXPECT_FALSE(t->IsInvoking(&Ticker::Fire));
    EXPECT_TRUE(t->IsInvoking(&Ticker::Other));
    Seconds(1.0);
    EXPECT_EQ(t->fired, 0);
    EXPECT_EQ(t->other, 1);

    t->Invoke(&Ticker::Fire, 0.5f);
    t->Invoke(&Ticker::Other, 0.5f);
    t->CancelInvoke();
    EXPECT_FALSE(t->IsInvoking());
    Seconds(1.0);
    // Both counters stay where the first half left them.
    EXPECT_EQ(t->fired, 0);
    EXPECT_EQ(t->other, 1);
}

TEST_F(TimeDelayedCalls, SurviveDeactivationAndDisableButDieWithComponent) {
    auto* o = GameObject::Create("T");
    auto* t = o->AddComponent<Ticker>();
    t->Invoke(&Ticker::Fire, 0.5f);
    o->SetActive(false);
    Seconds(1.0);
    EXPECT_EQ(t->fired, 1) << "fires although its object is inactive";

    o->SetActive(true);
    t->SetEnabled(false);
    t->Invoke(&Ticker::Fire, 0.5f);
    Seconds(1.0);
    EXPECT_EQ(t->fired, 2) << "fires although disabled";

    t->Invoke(&Ticker::Fire, 0.5f);
    Destroy(o);
    Seconds(1.0);
    // Asks the engine and not the Ticker, which was destroyed along with its object.
    EXPECT_EQ(Engine::Get().delayedCalls().PendingCount(), 0u);
}

TEST_F(TimeDelayedCalls, ZeroDelayRunsAtTheNextPassNotTheSameOne) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    t->Invoke(&Ticker::ZeroChain, 0.0f);
    Frames(1);
    EXPECT_EQ(t->fired, 1);
    Frames(1);
    EXPECT_EQ(t->fired, 2);
    Frames(1);
    EXPECT_EQ(t->fired, 3);
}

TEST_F(TimeDelayedCalls, RepeatingCallRearms) {
    auto* t = GameObject::Create("T")->AddComponent<Ticker>();
    t->InvokeRepeating(&Ticker::Fire, 1.0f, 0.5f);
    Seconds(2.05);
    EXPECT_EQ(t->fired, 3);  // at 1.0, 1.5, 2.0
    t->CancelInvoke(&Ticker::Fire);
    // Runs on to 4.05. Had the cancel failed, calls at 2.5, 3.0, 3.5 and 4.0 would have raised the
    // count to 7.
    Seconds(2.0);
    EXPECT_EQ(t->fired, 3);
}

}  // namespace
}  // namespace qv::test
