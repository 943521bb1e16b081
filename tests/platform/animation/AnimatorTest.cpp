/*
 * Tests the Animator state machine by building small controllers in code, spawning animators on
 * them and ticking the whole engine at 60 frames a second. Parameters and triggers set by a test
 * are read by transitions during the next tick, which also advances state time, fires clip events,
 * and hands root motion and IK callbacks to the object's components. Most checks turn a frame
 * count into seconds and then into normalized time, the share of the state's length that has
 * passed. Controllers may be shared between animators, while the playing state belongs to each
 * animator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// At time scale 1, n frames advance the game by n / 60 s; the expected times below are worked out
// from that.
void Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Get().Tick(kFrame);
}

// A fighter's controller: a looping idle and walk, a half-second punch on a
// trigger, a hit reaction from any state.
std::shared_ptr<AnimatorController> FighterController() {
    auto c = std::make_shared<AnimatorController>("Fighter");
    // Turn, Stop and Combo drive no transition here. They serve the parameter tests and the
    // transitions that single tests add.
    c->AddFloat("Forward");
    c->AddFloat("Turn");
    c->AddBool("Stop");
    c->AddInt("Combo", 0);
    c->AddTrigger("Punch");
    c->AddTrigger("Hit");
    // A new animator starts in Idle. No transition leads into Walk, so tests enter it with Play,
    // CrossFade or a transition of their own.
    c->AddState("Idle", 1.0f, true);
    c->AddState("Walk", 1.0f, true).SetRootMotion({0.0f, 0.0f, 1.5f});
    c->AddState("Punch", 0.5f, false).AddEvent(0.0f, "PunchStart").AddEvent(0.5f, "HitEvent");
    c->AddState("Hit", 0.4f, false);
    // Zero durations make the switch complete in the frame that takes it, so a test can name the
    // new state straight after a step.
    c->AddTransition("Idle", "Punch").If("Punch").Duration(0.0f);
    c->AddTransition("Punch", "Idle").ExitTime(1.0f).Duration(0.0f);
    c->AddTransition("Hit", "Idle").ExitTime(1.0f).Duration(0.0f);
    c->AddAnyStateTransition("Hit").If("Hit").Duration(0.0f);
    return c;
}

class AnimAnimator : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::ClearKept();
    }

    // The controller is shared, not copied, so several animators can run on one asset. The
    // returned pointer is not the caller's to delete.
    Animator* Spawn(std::shared_ptr<AnimatorController> controller, const char* objectName = "Fighter") {
        GameObject* go = GameObject::Create(objectName);
        auto* animator = go->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }

    static std::string Current(const Animator* a) { return std::string(a->GetCurrentAnimatorStateInfo(0).name); }
};

TEST_F(AnimAnimator, DampedFloatRisesLikeACriticallyDampedSpringWithoutOvershoot) {
    Animator* a = Spawn(FighterController());
    const float dt = 1.0f / 60.0f;
    float previous = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        // The caller passes the time step, so damping advances once per call without any engine
        // tick. Sixty calls stand for one second.
        a->SetFloat("Forward", 1.0f, 0.1f, dt);
        a->SetFloat("Turn", -0.5f, 0.1f, dt);
        const float forward = a->GetFloat("Forward");
        ASSERT_GE(forward, previous) << "frame " << frame;
        ASSERT_LE(forward, 1.0f) << "frame " << frame;
        // Each parameter keeps its own spring: Turn traces the same curve, scaled.
        ASSERT_NEAR(a->GetFloat("Turn"), -0.5f * forward, 1e-5f) << "frame " << frame;
        if (frame == 6) {
            // Frame 6 is 0.1 s, one damp time. A critically damped spring with rate 2 / dampTime
            // has covered 1 - (1 + 2) * exp(-2), about 0.594; the tolerance leaves room for
            // stepping in whole frames.
            EXPECT_NEAR(forward, 1.0f - 3.0f * std::exp(-2.0f), 0.03f) << "after one damp time";
        }
        previous = forward;
    }
    EXPECT_GT(a->GetFloat("Forward"), 0.999f);

    // A plain write stops the spring: damping again starts from rest.
    a->SetFloat("Forward", 0.0f);
    a->SetFloat("Forward", 1.0f, 0.1f, dt);
    const float firstStepFromRest = a->GetFloat("Forward");
    a->SetFloat("Turn", 0.0f);
    a->SetFloat("Turn", 1.0f, 0.1f, dt);
    // The two parameters took different paths before their plain writes, yet the first damped step
    // from 0 towards 1 must be equal.
    EXPECT_FLOAT_EQ(a->GetFloat("Turn"), firstStepFromRest);

    a->SetFloat("Forward", 5.0f, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), firstStepFromRest) << "no time, no change";
}

TEST_F(AnimAnimator, ParametersStartAtDefaultsAndRefuseTheWrongKind) {
    auto controller = FighterController();
    controller->AddFloat("Speed", 2.5f);
    controller->AddBool("Armed", true);
    Animator* a = Spawn(controller);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(a->GetBool("Armed"));
    EXPECT_EQ(a->GetInteger("Combo"), 0);

    a->SetInteger(Animator::StringToHash("Combo"), 3);
    EXPECT_EQ(a->GetInteger("Combo"), 3) << "id and name reach the same parameter";

    // Neither write is converted: true does not become 1 in Forward, and 4 does not become true in
    // Stop. Both keep their defaults.
    a->SetBool("Forward", true);
    a->SetFloat("Stop", 4.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Forward"), 0.0f);
    EXPECT_FALSE(a->GetBool("Stop"));
    EXPECT_TRUE(Log::Contains("'Forward' of controller 'Fighter' is a float, not a bool"));
}

TEST_F(AnimAnimator, UnknownNamesWarnOncePerNamePerControllerAndChangeNothing) {
    auto controller = FighterController();
    Animator* first = Spawn(controller, "Enemy1");
    Animator* second = Spawn(controller, "Enemy2");
    // Two animators over 30 frames make 60 attempts for each wrong name, yet each name may be
    // logged once, because the record of reported names goes with the shared controller.
    for (int frame = 0; frame < 30; ++frame) {
        for (Animator* a : {first, second}) {
            a->SetFloat("Forwrd", 1.0f, 0.1f, 1.0f / 60.0f);
            a->SetTrigger("Kick");
            a->Play("Dance");
        }
        Step(1);
    }
    EXPECT_EQ(Log::CountContaining("no parameter 'Forwrd'"), 1u);
    EXPECT_EQ(Log::CountContaining("no parameter 'Kick'"), 1u);
    EXPECT_EQ(Log::CountContaining("no state 'Dance'"), 1u);
    EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Another controller asset reports its own mistakes.
    Animator* other = Spawn(FighterController(), "Enemy3");
    other->Play("Dance");
    // The log was not cleared, so this count holds the first controller's warning plus the new
    // one.
    EXPECT_EQ(Log::CountContaining("no state 'Dance'"), 2u);

    // Layers count from 0 and this controller has just the one. The second call checks that the
    // layer warning is not repeated either.
    other->Play("Idle", 1);
    other->Play("Idle", 1);
    EXPECT_EQ(Log::CountContaining("has no layer 1"), 1u);
}

TEST_F(AnimAnimator, TriggerFiresOneTransitionAndIsConsumed) {
    Animator* a = Spawn(FighterController());
    int punches = 0;
    a->BindEvent("PunchStart", [&] { ++punches; });

    a->SetTrigger("Punch");
    Step(1);
    EXPECT_EQ(Current(a), "Punch");
    // Punch lasts 0.5 s, or 30 frames, so 40 frames take it past its exit time and back to Idle.
    Step(40);
    EXPECT_EQ(Current(a), "Idle") << "the punch ends after its half second";
    Step(60);
    EXPECT_EQ(punches, 1) << "a consumed trigger does not punch again";

    a->SetTrigger("Punch");
    a->ResetTrigger("Punch");
    Step(5);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(punches, 1);

    // A trigger no transition tests stays set and fires once one does.
    a->SetTrigger("Punch");
    Step(1);
    // This trigger arrives while Punch plays, and nothing that leaves Punch tests it. It stays set
    // until Idle takes over and then starts the third punch.
    a->SetTrigger("Punch");
    Step(40);
    EXPECT_EQ(punches, 3) << "the punch queued during a punch follows it";
    Step(40);
    EXPECT_EQ(punches, 3);
}

TEST_F(AnimAnimator, LoopingExitTimeIsTriedAtEachCrossing) {
    auto c = FighterController();
    c->AddState("Brake", 0.5f, false);
    // Both parts must hold: the loop has to cross 0.5 and Stop has to be true in that same frame.
    c->AddTransition("Walk", "Brake").ExitTime(0.5f).Duration(0.0f).If("Stop");
    Animator* a = Spawn(c);
    a->Play("Walk");
    Step(42);  // 0.7 of the first loop: this loop's exit time has gone by
    a->SetBool("Stop", true);
    int frame = 0;
    // The frame limit ends the loop if the transition never fires, so a failure shows as a failed
    // check and not as a hang.
    while (Current(a) == "Walk" && frame < 120) {
        Step(1);
        ++frame;
    }
    EXPECT_EQ(Current(a), "Brake");
    // Stop was set at 0.7 s, after the crossing at 0.5 s. The next one comes at 1.5 s, frame 90,
    // with one frame allowed for rounding at the mark.
    EXPECT_NEAR(42 + frame, 90, 1) << "left when the second loop crossed 0.5 (t = 1.5 s)";
}

TEST_F(AnimAnimator, OneShotExitTimeStaysOpenAfterTheClipEnds) {
    auto c = FighterController();
    c->AddState("Land", 0.5f, false);
    c->AddTransition("Land", "Walk").ExitTime(0.8f).Duration(0.0f).If("Stop");
    Animator* a = Spawn(c);
    a->Play("Land");
    // One second on a 0.5 s clip brings normalized time to about 2, well past the exit time of
    // 0.8, while Stop is still false.
    Step(60);
    EXPECT_EQ(Current(a), "Land");
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.9f) << "one-shot time keeps counting";
    a->SetBool("Stop", true);
    // Unlike a loop, a one-shot never comes round to 0.8 again, so the exit must stay open from
    // there on. One frame is then enough once Stop is true.
    Step(1);
    EXPECT_EQ(Current(a), "Walk");
}

TEST_F(AnimAnimator, CrossFadeAdvancesBothStatesThenHandsOver) {
    auto c = FighterController();
    c->AddState("Run", 0.5f, true);
    Animator* a = Spawn(c);
    Step(12);
    a->CrossFade("Run", 0.25f);
    EXPECT_TRUE(a->IsInTransition(0));
    Step(6);
    ASSERT_TRUE(a->IsInTransition(0));
    // During a fade the outgoing state remains the current one; the incoming state is reported as
    // the next one until the fade is over.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 18.0f / 60.0f, 1e-4f);
    const AnimatorStateInfo next = a->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("Run"));
    // Six frames are 0.1 s: a fifth of Run's 0.5 s length, and 0.4 of the 0.25 s fade.
    EXPECT_NEAR(next.normalizedTime, 0.1f / 0.5f, 1e-4f);
    EXPECT_NEAR(a->GetNextStateWeight(0), 0.4f, 1e-4f);

    a->CrossFade("Run", 0.25f);
    // Restarting the fade would put the weight back to 0, so code that asks for the same state
    // every frame would never arrive.
    EXPECT_NEAR(a->GetNextStateWeight(0), 0.4f, 1e-4f) << "asking again keeps the running fade";

    Step(10);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    // The fade ended after 15 of these 16 frames. Run keeps the time it gathered while fading in
    // and is not started again at the handover.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, (16.0f / 60.0f) / 0.5f, 1e-4f);
    EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).valid);

    a->CrossFade("Idle", 0.0f);
    EXPECT_FALSE(a->IsInTransition(0)) << "a zero duration switches at once";
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimAnimator, StateTransitionsWaitForTheCrossFadeButAnyStateCutsIn) {
    auto c = FighterController();
    c->AddState("Run", 1.0f, true);
    Animator* a = Spawn(c);
    a->CrossFade("Run", 0.5f);
    a->SetTrigger("Punch");  // Idle -> Punch is not tried while Idle fades out
    Step(10);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_FALSE(a->GetNextAnimatorStateInfo(0).IsName("Punch"));
    // The 0.5 s fade needs 30 frames and has now had 40, so Run is the current state. Run has no
    // transition on Punch, so the trigger is still set.
    Step(30);
    EXPECT_EQ(Current(a), "Run");

    a->CrossFade("Idle", 0.5f);
    Step(1);
    EXPECT_EQ(Current(a), "Run") << "the trigger still waits, now for Idle to take over";
    a->SetTrigger("Hit");
    // Hit interrupts the fade to Idle. Its zero duration also ends the transition, which is why
    // the next check finds none running.
    Step(1);
    EXPECT_EQ(Current(a), "Hit");
    EXPECT_FALSE(a->IsInTransition(0));
    // Hit lasts 0.4 s, about 24 frames; the limit of 60 stops the loop if the exit never comes.
    for (int frame = 0; frame < 60 && Current(a) == "Hit"; ++frame) Step(1);
    EXPECT_EQ(Current(a), "Idle");
    // Idle was entered in the last frame and tests its own transitions in the following one, so
    // one more step is needed.
    Step(1);
    EXPECT_EQ(Current(a), "Punch") << "the kept trigger fires once Idle plays";
}

TEST_F(AnimAnimator, AnyStateTransitionRestartsOnlyWhenAllowed) {
    for (const bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "canTransitionToSelf" : "not to self");
        Engine::Reset();
        auto c = FighterController();
        c->AddTrigger("Stagger");
        c->AddState("Stagger", 1.0f, false);
        // The chained calls give back the transition itself, so its flag can be set at the end of
        // the chain.
        c->AddAnyStateTransition("Stagger").If("Stagger").Duration(0.0f).canTransitionToSelf = toSelf;
        Animator* a = Spawn(c);
        a->SetTrigger("Stagger");
        Step(1);
        ASSERT_EQ(Current(a), "Stagger");
        Step(30);
        a->SetTrigger("Stagger");
        Step(1);
        // The first step enters Stagger at time 0 and 31 more follow. Without a restart that reads
        // 31/60 of the 1 s clip; a restart in the last step reads 0, since a state entered in a
        // frame first advances in the next.
        const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        if (toSelf) {
            EXPECT_FLOAT_EQ(t, 0.0f) << "restarted";
        } else {
            EXPECT_NEAR(t, 31.0f / 60.0f, 1e-4f) << "kept playing";
        }
    }
}

TEST_F(AnimAnimator, IntAndFloatConditionsChooseTheTransition) {
    auto c = FighterController();
    c->AddState("Jab", 0.3f, false);
    c->AddState("Hook", 0.3f, false);
    c->AddState("Sprint", 1.0f, true);
    c->AddTransition("Idle", "Jab").Equals("Combo", 1).Duration(0.0f);
    c->AddTransition("Idle", "Hook").Equals("Combo", 2).Duration(0.0f);
    c->AddTransition("Idle", "Sprint").Greater("Forward", 0.5f).NotEqual("Combo", 3).Duration(0.0f);
    struct Case {
        int combo;
        float forward;
        const char* expected;
    };
    // With Combo 2 and Forward 0.9 the conditions of both Hook and Sprint hold, and Hook, added
    // earlier, is expected. Combo 3 fails Sprint's NotEqual, and Forward 0.5 fails Greater, which
    // is strict.
    for (const Case& k : {Case{1, 0.0f, "Jab"}, Case{2, 0.9f, "Hook"}, Case{0, 0.9f, "Sprint"}, Case{3, 0.9f, "Idle"},
                          Case{0, 0.5f, "Idle"}}) {
        SCOPED_TRACE(std::to_string(k.combo) + " / " + std::to_string(k.forward));
        // Each case needs a fresh animator, because the one before may have left Idle, where these
        // transitions begin.
        Animator* a = Spawn(c);
        a->SetInteger("Combo", k.combo);
        a->SetFloat("Forward", k.forward);
        Step(1);
        EXPECT_EQ(Current(a), k.expected);
    }
}

TEST_F(AnimAnimator, TransitionsOnUnknownParametersNeverFireAndWarnOnce) {
    auto c = FighterController();
    // The misspelt name and the comparison that does not fit a bool are the point of the test.
    // Such a condition counts as not met, so Idle must hold however often it is tested.
    c->AddTransition("Idle", "Walk").If("Forwad");
    c->AddTransition("Idle", "Walk").Greater("Stop", 0.5f);
    Animator* a = Spawn(c);
    Step(20);
    EXPECT_EQ(Current(a), "Idle");
    EXPECT_EQ(Log::CountContaining("unknown parameter 'Forwad'"), 1u);
    EXPECT_EQ(Log::CountContaining("uses Greater on bool parameter 'Stop'"), 1u);
}

// Records what the animation pass calls, in order.
class PassProbe : public Component {
public:
    // Must be set before the first tick that runs a pass, since the callbacks write through it
    // unchecked. The vector belongs to the test.
    std::vector<std::string>* journal = nullptr;
    void OnAnimatorMove() override { journal->push_back("move"); }
    void OnAnimatorIK(int layer) override { journal->push_back("ik" + std::to_string(layer)); }
    void OnHitEvent() { journal->push_back("HitEvent"); }
};

TEST_F(AnimAnimator, PassRunsEventsThenMoveThenIKOnTheObjectsComponents) {
    Animator* a = Spawn(FighterController());
    std::vector<std::string> journal;
    auto* probe = a->gameObject()->AddComponent<PassProbe>();
    probe->journal = &journal;
    // Registers the method under the event's name, so the event reaches it as a message when no
    // function is bound on the animator.
    probe->ReceiveMessage("HitEvent", &PassProbe::OnHitEvent);
    a->BindEvent("PunchStart", [&] { journal.push_back("PunchStart"); });

    Step(1);
    // Idle has no events, so this is the bare pass: first the move callback, then IK for layer 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"move", "ik0"}));
    journal.clear();
    a->Play("Punch");
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"PunchStart", "move", "ik0"})) << "a bound function takes the event";
    journal.clear();
    // Event times are shares of the clip, so HitEvent at 0.5 of a 0.5 s punch falls at 0.25 s,
    // frame 15. With the step above this makes 16 frames, and the journal also holds every pass's
    // move and IK entries, so only the event is counted.
    Step(15);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "HitEvent"), 1)
        << "an unbound event goes to the object as a message";

    journal.clear();
    a->SetEnabled(false);
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Step(10);
    EXPECT_TRUE(journal.empty()) << "a disabled animator runs no pass";
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    a->SetEnabled(true);
    Step(1);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "and carries on when enabled";
}

TEST_F(AnimAnimator, EventsFireOncePerLoopAtTheirTime) {
    auto c = FighterController();
    c->FindState("Walk")->AddEvent(0.0f, "FootLeft").AddEvent(0.5f, "FootRight");
    Animator* a = Spawn(c);
    std::vector<float> left, right;
    a->BindEvent("FootLeft", [&] { left.push_back(a->GetCurrentAnimatorStateInfo(0).normalizedTime); });
    a->BindEvent("FootRight", [&] { right.push_back(a->GetCurrentAnimatorStateInfo(0).normalizedTime); });
    a->Play("Walk");
    // The 1 s loop starts at 0, 1, 2 and 3 s and passes its middle at 0.5, 1.5 and 2.5 s: four
    // left steps and three right ones.
    Step(195);  // 3.25 loops
    ASSERT_EQ(left.size(), 4u) << "at the start, then at each loop";
    ASSERT_EQ(right.size(), 3u);
    const float frame = 1.0f / 60.0f;
    for (std::size_t i = 0; i < right.size(); ++i) {
        // Normalized time keeps counting through the loops, so the mark of loop i lies at i + 0.5
        // and is not wrapped back to 0.5.
        const float mark = 0.5f + static_cast<float>(i);
        EXPECT_GE(right[i], mark - 1e-4f);
        EXPECT_LT(right[i], mark + frame) << "in the frame that crossed the mark";
    }
    EXPECT_LT(left[0], frame + 1e-4f);
}

TEST_F(AnimAnimator, OneShotEventsFireOnceAndNotWhenStartedPastThem) {
    auto c = FighterController();
    c->AddState("Taunt", 0.5f, false).AddEvent(0.5f, "Shout");
    Animator* a = Spawn(c);
    int shouts = 0;
    a->BindEvent("Shout", [&] { ++shouts; });
    a->Play("Taunt");
    Step(120);
    EXPECT_EQ(shouts, 1) << "however long it holds its last frame";
    // Starting at 0.6 skips the mark at 0.5, and a one-shot does not come back to it.
    a->Play("Taunt", 0, 0.6f);
    Step(60);
    EXPECT_EQ(shouts, 1);
    a->Play("Taunt", 0, 0.5f);
    Step(1);
    EXPECT_EQ(shouts, 2) << "a mark at the starting time fires on the first pass";
}

TEST_F(AnimAnimator, EventsOfTheStateFadingOutDoNotFire) {
    auto c = FighterController();
    c->FindState("Idle")->AddEvent(0.5f, "IdleMid");
    c->FindState("Walk")->AddEvent(0.0f, "WalkStart");
    Animator* a = Spawn(c);
    int idleMid = 0, walkStart = 0;
    a->BindEvent("IdleMid", [&] { ++idleMid; });
    a->BindEvent("WalkStart", [&] { ++walkStart; });
    Step(24);
    a->CrossFade("Walk", 0.5f);
    // Idle goes from 0.4 to 0.8 in these frames and so passes its mark at 0.5, but as the outgoing
    // state it stays silent. The 30 frame fade is still running, which shows that the incoming
    // state already fires its events.
    Step(24);
    EXPECT_EQ(idleMid, 0);
    EXPECT_EQ(walkStart, 1);
}

// Moves the body itself, as the hero on physics does: records speed from the deltas.
class BodyProbe : public Component {
public:
    std::vector<float> speeds;
    // Looks up the Animator while being added, so the object must have one before this component.
    void Awake() override { GetComponent<Animator>()->SetRootMotionHandler(this); }
    void OnAnimatorMove() override {
        const float dt = Time::deltaTime();
        // At time scale 0 the step is 0, and dividing by it would give no usable speed.
        if (dt > 0.0f) speeds.push_back(GetComponent<Animator>()->deltaPosition().Magnitude() / dt);
    }
};

TEST_F(AnimAnimator, RootMotionMovesTheBodyByTheProfilesDistance) {
    auto c = FighterController();
    // The second argument is a turn rate in degrees per second, so one 1 s loop turns the body by
    // 90 degrees.
    c->AddState("Circle", 1.0f, true).SetRootMotion({0.0f, 0.0f, 1.0f}, 90.0f);
    c->AddState("Roll", 0.5f, false).SetRootMotion({0.0f, 0.0f, 4.0f});
    Animator* a = Spawn(c);
    a->SetApplyRootMotion(true);
    Transform* t = a->transform();
    t->SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x
    a->Play("Walk");
    Step(120);
    EXPECT_TRUE(Vector3::Approximately(t->position(), {3.0f, 0.0f, 0.0f}, 1e-3f)) << "1.5 m/s for 2 s, facing +x";
    EXPECT_TRUE(Vector3::Approximately(a->deltaPosition(), {1.5f / 60.0f, 0.0f, 0.0f}, 1e-5f));

    t->SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    a->Play("Roll");
    // Roll moves at 4 m/s for its 0.5 s only, which gives 2 m; the other half of this second adds
    // nothing.
    Step(60);
    EXPECT_TRUE(Vector3::Approximately(t->position(), {0.0f, 0.0f, 2.0f}, 1e-3f)) << "a one-shot stops at its end";

    // A quarter turn at 1 m/s traces a quarter circle of radius 2/pi.
    t->SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    a->Play("Circle");
    Step(60);
    const float r = 2.0f / Mathf::kPi;
    // The path is 1 m long and a quarter circle is r * pi / 2, so r is 2 / pi, about 0.637.
    // Starting along +z and turning towards +x, the body ends r away on both axes.
    EXPECT_TRUE(Vector3::Approximately(t->position(), {r, 0.0f, r}, 2e-3f));
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 0.05f);

    a->SetApplyRootMotion(false);
    const Vector3 before = t->position();
    Step(10);
    EXPECT_EQ(t->position(), before);
    EXPECT_GT(a->deltaPosition().Magnitude(), 0.0f) << "deltas are produced with applyRootMotion off";
}

TEST_F(AnimAnimator, RootMotionHandlerTakesTheDeltasInsteadOfTheTransform) {
    Animator* a = Spawn(FighterController());
    a->SetApplyRootMotion(true);
    auto* body = a->gameObject()->AddComponent<BodyProbe>();
    a->Play("Walk");
    a->SetSpeed(2.0f);
    Step(30);
    // A live handler takes over the motion even though applyRootMotion is on, so the transform
    // must not move as well.
    EXPECT_EQ(a->transform()->position(), Vector3::Zero());
    ASSERT_FALSE(body->speeds.empty());
    EXPECT_NEAR(body->speeds.back(), 3.0f, 1e-3f) << "twice the playback speed, twice the speed";

    body->SetEnabled(false);
    Step(30);
    // 30 frames at double speed play 1 s of Walk, which covers 1.5 m from the untouched origin.
    EXPECT_NEAR(a->transform()->position().z, 1.5f, 1e-3f) << "no live handler: the built-in motion applies";
}

TEST_F(AnimAnimator, AnimatePhysicsAdvancesInFixedStepsWithMatchingDeltas) {
    Animator* a = Spawn(FighterController());
    a->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    auto* body = a->gameObject()->AddComponent<BodyProbe>();
    a->Play("Walk");
    const std::uint64_t stepsBefore = Time::fixedStepCount();
    Step(60);
    const auto steps = static_cast<std::size_t>(Time::fixedStepCount() - stepsBefore);
    // Sixty frames are one second, so 50 steps mean a fixed step of 0.02 s.
    ASSERT_EQ(steps, 50u);
    ASSERT_EQ(body->speeds.size(), steps) << "one pass per physics step";
    // Each pass moves 1.5 * 0.02 = 0.03 m. The probe divides by Time::deltaTime(), which must
    // therefore read the fixed step inside the pass; the frame time of 1/60 s would give 1.8 m/s.
    for (const float s : body->speeds) ASSERT_NEAR(s, 1.5f, 1e-4f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4f);
}

TEST_F(AnimAnimator, EverythingFollowsTimeScaleAndStandsStillAtZero) {
    for (const float scale : {0.0f, 0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        Engine::Reset();
        Time::SetTimeScale(scale);
        auto c = FighterController();
        c->FindState("Walk")->AddEvent(0.0f, "Step");
        Animator* a = Spawn(c);
        a->SetApplyRootMotion(true);
        int stepsTaken = 0;
        a->BindEvent("Step", [&] { ++stepsTaken; });
        a->Play("Walk");
        a->SetTrigger("Hit");
        Step(60);
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        if (scale == 0.0f) {
            EXPECT_TRUE(info.IsName("Walk")) << "no transition while time stands still";
            EXPECT_EQ(info.normalizedTime, 0.0f);
            // Even an event at the very start of the clip waits until time moves.
            EXPECT_EQ(stepsTaken, 0);
            EXPECT_EQ(a->transform()->position(), Vector3::Zero());
            EXPECT_EQ(a->deltaPosition(), Vector3::Zero());
        } else {
            EXPECT_TRUE(info.IsName("Hit") || info.IsName("Idle"));
        }
        // The same check without the hit: distance walked follows the scale.
        Engine::Reset();
        Time::SetTimeScale(scale);
        Animator* walker = Spawn(FighterController());
        walker->SetApplyRootMotion(true);
        walker->Play("Walk");
        Step(60);
        // Walk is 1 s long, so one second of frames gives a normalized time equal to the scale: at
        // 0.5 it reads 0.5 and the body has gone 0.75 m.
        EXPECT_NEAR(walker->GetCurrentAnimatorStateInfo(0).normalizedTime, scale, 1e-4f);
        EXPECT_NEAR(walker->transform()->position().z, 1.5f * scale, 1e-3f);
    }
}

TEST_F(AnimAnimator, PoseBlendsFromTheCurrentIntoTheNextState) {
    auto c = FighterController();
    c->FindState("Idle")->SetPose([](float, Pose& p) { p.SetJoint("RightArm", Quaternion::Identity()); });
    c->FindState("Punch")->SetPose([](float t, Pose& p) {
        p.SetJoint("RightArm", Quaternion::AngleAxis(90.0f * t, Vector3::Right()));
        p.rootOffset = {0.0f, 0.0f, 0.2f};
    });
    Animator* a = Spawn(c);
    a->Play("Punch", 0, 1.0f);
    Pose pose;
    // No tick is needed: the pose is computed on request from the state and time that Play has
    // just set.
    a->EvaluatePose(pose);
    EXPECT_NEAR(Quaternion::Angle(pose.Joint("RightArm"), Quaternion::Identity()), 90.0f, 0.01f);

    a->Play("Idle");
    a->CrossFade("Punch", 0.2f, 0, 1.0f);
    Step(6);
    // Punch fades in from its end and its time runs on to 1.2, but the pose must hold at 1: half
    // of 90 is 45 degrees, while an unclamped time would give 54. Idle sets no rootOffset and the
    // Pose object is reused, so Idle's share must count as 0 and not as the 0.2 left from before.
    a->EvaluatePose(pose);
    EXPECT_NEAR(a->GetNextStateWeight(0), 0.5f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(pose.Joint("RightArm"), Quaternion::Identity()), 45.0f, 0.05f);
    EXPECT_NEAR(pose.rootOffset.z, 0.1f, 1e-4f);
}

TEST_F(AnimAnimator, IKGoalsAreKeptForDrawingWithWeightsClamped) {
    Animator* a = Spawn(FighterController());
    a->SetIKPosition(AvatarIKGoal::RightHand, {1.0f, 2.0f, 3.0f});
    a->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, -1.0f);
    // NaN fails every comparison, so a simple range check can let it through; the weight must end
    // up as 0.
    a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, std::nanf(""));
    Step(3);
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightHand), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(
        Quaternion::Approximately(a->GetIKRotation(AvatarIKGoal::RightHand), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(a->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.0f);
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.0f);
}

TEST_F(AnimAnimator, WithoutAControllerCallsWarnOnceAndNothingRuns) {
    GameObject* go = GameObject::Create("Gun");
    auto* a = go->AddComponent<Animator>();
    std::vector<std::string> journal;
    go->AddComponent<PassProbe>()->journal = &journal;
    a->SetTrigger("Fire");
    a->Play("Shoot");
    Step(5);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).valid);
    EXPECT_TRUE(journal.empty());
    // The trigger, the Play call and five frames share one warning, which names the object because
    // there is no controller to name.
    EXPECT_EQ(Log::CountContaining("'Gun'"), 1u);
}

}  // namespace
}  // namespace qv
