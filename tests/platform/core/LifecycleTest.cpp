/*
 * Pins down when the engine calls component hooks and in what order. Probes write each wake,
 * enable, start, update, disable and destroy call into one shared list under their id, and tests
 * compare that list exactly after running a known number of frames. Where only the amount matters,
 * per-probe counters are compared with an earlier reading. Covered are scene loading, activation
 * and creation in mid-frame, destruction, references to dead objects, throwing hooks, and fixed
 * steps under a changed time scale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;

class CoreLifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list is shared by all probes, and the exact comparisons below need it to start
        // empty.
        Calls().clear();
    }
};

// The id is set only after AddComponent. On a live object the wake hooks have already been
// recorded under the probe's default id by then, so tests that check them by id add the probe to
// an inactive object or inside a builder.
Probe* AddProbe(GameObject* o, const std::string& id) {
    auto* p = o->AddComponent<Probe>();
    p->id = id;
    return p;
}

TEST_F(CoreLifecycle, SceneWakesEverythingBeforeAnyStart) {
    Engine::Get().RegisterScene("Lifecycle", [](Scene&) {
        auto* a = GameObject::Create("A");
        AddProbe(a, "a");
        auto* b = GameObject::Create("B", a->transform());
        AddProbe(b, "b");
        auto* hidden = GameObject::Create("Hidden");
        AddProbe(hidden, "h");
        // Switched off only at the end of its build, yet no entry with id "h" is expected, because
        // waking waits for the whole builder to finish.
        hidden->SetActive(false);
    });
    // Wake and enable run before this call returns, each object in full before the next. Start
    // waits for the first frame.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Lifecycle"));
    // Builders set fields after AddComponent: nothing wakes during the build.
    EXPECT_THAT(Calls(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start", "a.Update",
                                     "b.Update"));
}

TEST_F(CoreLifecycle, FirstActivationWakesEnablesThenStartsNextFrame) {
    auto* o = GameObject::Create("Late");
    // Must come before the probe is added, or the probe would wake at once.
    o->SetActive(false);
    AddProbe(o, "x");
    Frames(3);
    EXPECT_TRUE(Calls().empty()) << "an inactive object must not wake";

    o->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("x.Awake", "x.OnEnable"));
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.Update"));

    // Off and on again between frames: the disable and enable hooks run inside the SetActive
    // calls, with no frame needed.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_THAT(Calls(), ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.OnDisable", "x.OnEnable"))
        << "Awake and Start run once; enable runs on every activation";
}

// A component that brings another object to life in the middle of a frame.
class Spawner : public Component {
public:
    // Must be set before the second Update, which uses it unchecked.
    GameObject* target = nullptr;
    int frame = 0;
    void Update() override {
        // Counts this component's own updates. The equality makes it act once, and as the test
        // adds it before the first frame, the count matches the frame number.
        if (++frame == 2) {
            target->SetActive(true);
            // Templates wake and enable at once, after their fields are set.
            const Prefab made{"Made", [] {
                                  auto* created = GameObject::Create("Created");
                                  AddProbe(created, "new");
                                  return created;
                              }};
            // The copy's hooks are recorded before Instantiate returns, so they follow those of
            // the target activated above.
            Instantiate(made, Vector3(1, 2, 3), Quaternion::Identity());
        }
    }
};

TEST_F(CoreLifecycle, ObjectsEnabledOrCreatedMidFrameStartNextFrame) {
    auto* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    auto* probe = AddProbe(sleeper, "s");
    GameObject::Create("Spawner")->AddComponent<Spawner>()->target = sleeper;

    Frames(2);
    EXPECT_EQ(probe->updates, 0) << "enabled during frame 2: no Update in frame 2";
    EXPECT_THAT(Calls(), ElementsAre("s.Awake", "s.OnEnable", "new.Awake", "new.OnEnable"));
    // Both starts are recorded before either update, although the two objects came to life in
    // different ways.
    Frames(1);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_THAT(Calls(), ElementsAre("s.Awake", "s.OnEnable", "new.Awake", "new.OnEnable", "s.Start", "new.Start",
                                     "s.Update", "new.Update"));
}

TEST_F(CoreLifecycle, DisabledComponentsAndInactiveObjectsGetNoFrameHooks) {
    auto* o = GameObject::Create("O");
    auto* p = AddProbe(o, "p");
    Frames(2);
    // Counts up to here become the baseline; the checks below only ask that they stop growing.
    const int updates = p->updates;
    const int fixed = p->fixedUpdates;
    p->SetEnabled(false);
    Frames(5);
    EXPECT_EQ(p->updates, updates);
    EXPECT_EQ(p->fixedUpdates, fixed);
    p->SetEnabled(true);
    // The probe is enabled again and its object stays active by itself, so only the inactive
    // parent can hold the hooks back.
    auto* parent = GameObject::Create("Parent");
    o->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_TRUE(o->activeSelf());
    Frames(5);
    EXPECT_EQ(p->updates, updates);
    // Late updates match updates one for one, so neither hook ran without the other.
    EXPECT_EQ(p->lateUpdates, updates);
}

TEST_F(CoreLifecycle, DestroyTakesEffectAtEndOfFrameAndRefsReadEmpty) {
    auto* o = GameObject::Create("Doomed");
    auto* child = GameObject::Create("Child", o->transform());
    AddProbe(o, "o");
    AddProbe(child, "c");
    Ref<GameObject> ref(o);
    Ref<Probe> childProbe(child->GetComponent<Probe>());
    Frames(1);
    // Drops the wake and start entries, leaving only what destruction records.
    Calls().clear();

    Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(ref.Get(), nullptr);
    // Disabling goes from parent to child, but destroying goes from child to parent, so a parent's
    // OnDestroy runs after its children's.
    EXPECT_THAT(Calls(), ElementsAre("o.OnDisable", "c.OnDisable", "c.OnDestroy", "o.OnDestroy"));
}

TEST_F(CoreLifecycle, DelayedDestroyUsesGameTime) {
    auto* o = GameObject::Create("Doomed");
    Ref<GameObject> ref(o);
    Destroy(o, 1.0f);
    Time::SetTimeScale(0.5f);
    // At half scale 1.5 s of real time is 0.75 s of game time, short of the 1 s delay. The 0.6 s
    // that follow add 0.3, for 1.05 in total.
    Seconds(1.5);
    EXPECT_TRUE(ref) << "0.75 s of game time so far";
    Seconds(0.6);
    EXPECT_FALSE(ref);
}

TEST_F(CoreLifecycle, RefToReusedSlotStaysEmpty) {
    auto* a = GameObject::Create("A");
    Ref<GameObject> ref(a);
    // Frees the object at once, so the next Create may land in the same place. A reference that
    // remembered only the place would then point to the new object.
    Engine::Get().DestroyImmediate(a);
    auto* b = GameObject::Create("B");  // likely reuses the slot
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.Get(), b);
}

TEST_F(CoreLifecycle, ThrowingHookIsReportedAndOthersStillRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* good = AddProbe(GameObject::Create("Good"), "g");
    Frames(2);
    EXPECT_EQ(good->updates, 2);
    // One error per frame: after throwing, the component is neither disabled nor skipped in the
    // next frame.
    EXPECT_EQ(Engine::Get().errorCount(), 2);
    EXPECT_TRUE(Log::Contains("boom"));
}

TEST_F(CoreLifecycle, FixedStepsFollowScaledTime) {
    auto* p = AddProbe(GameObject::Create("P"), "p");
    // Uses up the first frame, so the baseline below is read from a running probe.
    Frames(1);  // Start
    const int before = p->fixedUpdates;
    Seconds(1.0);
    EXPECT_EQ(p->fixedUpdates - before, 50) << "0.02 s steps over one second";

    Time::SetTimeScale(0.0f);
    // Also the baseline for the last check, since the count must not move while the scale is 0.
    const int frozen = p->fixedUpdates;
    const int updates = p->updates;
    Seconds(1.0);
    EXPECT_EQ(p->fixedUpdates, frozen) << "no physics step at scale 0";
    EXPECT_GT(p->updates, updates) << "Update still runs at scale 0";
    EXPECT_EQ(Time::deltaTime(), 0.0f);

    // Fixed steps keep their 0.02 s of game time and become rarer in real time: 0.04 / 0.02 gives
    // two steps in four seconds.
    Time::SetTimeScale(0.01f);
    Seconds(4.0);
    EXPECT_EQ(p->fixedUpdates - frozen, 2) << "4 s at 0.01 is 0.04 s of game time";
}

}  // namespace
}  // namespace qv::test
