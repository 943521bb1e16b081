/*
 * Checks when coroutines owned by a component start, resume and stop. Runner's routines append a
 * word to steps before and after each kind of wait, so a test can read from that list how far a
 * routine got. A test starts a routine, which runs at once up to its first unmet wait, then moves
 * the engine on and compares the list. The engine's own counters show whether a routine has ended
 * or thrown.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace qv::test {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Seconds(float s) {
        steps.push_back("begin");
        co_await WaitForSeconds{s};
        steps.push_back("after");
    }
    Routine RealSeconds(float s) {
        co_await WaitForSecondsRealtime{s};
        steps.push_back("real");
    }
    Routine Until() {
        steps.push_back("before-until");
        // Reads flag through this at every check, so a test can let the routine go on by setting
        // the member.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("after-until");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            // Notes the frame in which each round runs. The last wait is followed by no step, so
            // its resume leaves no trace in the list.
            steps.push_back("frame" + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine Chain() {
        steps.push_back("chain-a");
        // The inner routine runs up to its own wait before this call returns. Chain has no wait of
        // its own, and the co_return is what makes it a coroutine.
        StartCoroutine(ChainNext());
        co_return;
    }
    Routine ChainNext() {
        steps.push_back("chain-b");
        co_await WaitForSeconds{0.1};
        steps.push_back("chain-c");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        steps.push_back("eof" + std::to_string(Time::frameCount()));
    }
    Routine Thrower() {
        // Puts the throw into a later resume by the engine, and not into the StartCoroutine call
        // of the test.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class TimeRoutines : public EngineTest {};

TEST_F(TimeRoutines, RunsAtOnceUpToFirstWaitThenResumesInGameTime) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Seconds(0.5f));
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
    // Ends 0.05 s before the 0.5 s wait is over. The next 0.1 s goes past it.
    EngineTest::Seconds(0.45);
    EXPECT_EQ(r->steps.size(), 1u);
    EngineTest::Seconds(0.1);
    EXPECT_EQ(r->steps.back(), "after");
    EXPECT_EQ(Engine::Get().RunningRoutineCount(), 0u);
}

TEST_F(TimeRoutines, RealTimeWaitsRunAtScaleZeroAndGameWaitsDoNot) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Time::SetTimeScale(0.0f);
    r->StartCoroutine(r->RealSeconds(2.0f));
    r->StartCoroutine(r->Seconds(0.1f));
    EngineTest::Seconds(2.1);
    // "begin" comes first although its routine started second, since RealSeconds records nothing
    // before its wait. "after" is absent because no game time passes at scale 0.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(TimeRoutines, WaitUntilPassesAtOnceWhenItAlreadyHolds) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->flag = true;
    r->StartCoroutine(r->Until());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"before-until", "after-until"})) << "no frame may pass";

    r->steps.clear();
    r->flag = false;
    r->StartCoroutine(r->Until());
    Frames(3);
    EXPECT_EQ(r->steps.size(), 1u);
    r->flag = true;
    Frames(1);
    EXPECT_EQ(r->steps.back(), "after-until");
}

TEST_F(TimeRoutines, NextFrameAndEndOfFrame) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    Frames(1);
    r->StartCoroutine(r->Frames());
    r->StartCoroutine(r->EndOfFrame());
    // Runs frames 2 to 4. "frame1" was already recorded at the start, and in frame 4 the routine
    // only leaves its loop.
    Frames(3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"frame1", "frame2", "eof2", "frame3"}))
        << "started between frames 1 and 2: each wait resumes one frame later, end-of-frame after the routine pass";
}

TEST_F(TimeRoutines, ChainedRoutineStartsSynchronously) {
    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    r->StartCoroutine(r->Chain());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"chain-a", "chain-b"}));
    EngineTest::Seconds(0.2);
    EXPECT_EQ(r->steps.back(), "chain-c");
}

TEST_F(TimeRoutines, StopByHandleAllAndOnDeactivation) {
    auto* o = GameObject::Create("R");
    auto* r = o->AddComponent<Runner>();
    const RoutineHandle h = r->StartCoroutine(r->Seconds(0.2f));
    r->StartCoroutine(r->Seconds(0.2f));
    r->StopCoroutine(h);
    EngineTest::Seconds(0.3);
    // Both routines recorded "begin" and had the same wait, so a single "after" shows that the
    // handle stopped its own routine and left the other running.
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "after"), 1);
    r->StopCoroutine(h);  // already stopped: nothing happens

    r->steps.clear();
    r->StartCoroutine(r->Seconds(0.2f));
    r->StopAllCoroutines();
    EngineTest::Seconds(0.3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));

    r->steps.clear();
    r->StartCoroutine(r->Seconds(0.2f));
    o->SetActive(false);
    // Active again before any time passes, so the missing "after" shows that the routine was ended
    // and not just paused.
    o->SetActive(true);
    EngineTest::Seconds(0.3);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"})) << "deactivation stops routines";

    r->steps.clear();
    r->StartCoroutine(r->Seconds(0.2f));
    r->SetEnabled(false);
    EngineTest::Seconds(0.3);
    EXPECT_EQ(r->steps.back(), "after") << "disabling the component alone does not";
}

TEST_F(TimeRoutines, DestroyedOwnerEndsRoutineAndThrowIsReported) {
    auto* o = GameObject::Create("R");
    auto* r = o->AddComponent<Runner>();
    r->StartCoroutine(r->Seconds(0.2f));
    Destroy(o);
    EngineTest::Seconds(0.5);
    // Asks the engine, because the owner and its steps are gone.
    EXPECT_EQ(Engine::Get().RunningRoutineCount(), 0u);

    auto* r2 = GameObject::Create("R2")->AddComponent<Runner>();
    r2->StartCoroutine(r2->Thrower());
    // The first wait ends within these two frames, and the throw must stay inside the engine
    // instead of reaching the test.
    Frames(2);
    EXPECT_EQ(Engine::Get().errorCount(), 1);
    EXPECT_TRUE(Log::Contains("routine broke"));
}

TEST_F(TimeRoutines, InactiveObjectCannotStartRoutines) {
    auto* o = GameObject::Create("R");
    auto* r = o->AddComponent<Runner>();
    o->SetActive(false);
    // The call to Seconds only creates the routine. Its body begins when it is started, so after a
    // refused start not even "begin" is recorded, and the returned handle tests false.
    EXPECT_FALSE(r->StartCoroutine(r->Seconds(0.1f)));
    EXPECT_TRUE(r->steps.empty());
}

}  // namespace
}  // namespace qv::test
