/*
 * Tests switching between scenes: when a load takes effect, which objects it removes, and what
 * survives it. The fixture registers three small scenes as builder functions, and tests load them
 * at once, at the end of a frame, additively or asynchronously. Two components model common game
 * code, a manager that keeps a static reference to itself and a script that goes on working after
 * asking for a load. Because statics outlive both scenes and tests, setup resets them before any
 * scene is built.
 */
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace qv::test {
namespace {

/// A manager with a static weak instance, set only while empty (as game managers do).
class Manager : public Component {
public:
    // Shared by every scene. It reads empty once the manager it points to is destroyed, and that
    // is what lets the manager of the next scene take over.
    static Ref<Manager> instance;
    void Awake() override {
        // While the current manager lives, a second one does not replace it.
        if (!instance) instance = this;
    }
};
Ref<Manager> Manager::instance;

/// Loads a scene, then keeps working in the same call, like a result button.
class LoadThenWrite : public Component {
public:
    bool wrote = false;
    void Update() override {
        // Acts in the second frame only, so the first scene gets one complete frame before the
        // load is asked for.
        if (Time::frameCount() == 2) {
            SceneManager::LoadScene("Second");
            wrote = true;  // code after the call still runs
            written = true;
        }
    }
    // Static because the component dies with its scene; the test can still read this after the
    // switch, unlike the member above.
    static bool written;
};
bool LoadThenWrite::written = false;

class CoreScenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Awake fills the reference only while it is empty, so it must not carry over from an
        // earlier test.
        Manager::instance = nullptr;
        LoadThenWrite::written = false;
        Engine::Get().RegisterScene("First", [](Scene&) {
            GameObject::Create("Hub")->AddComponent<Manager>();
            GameObject::Create("Loader")->AddComponent<LoadThenWrite>();
        });
        Engine::Get().RegisterScene("Second", [](Scene&) {
            GameObject::Create("Hub2")->AddComponent<Manager>();
            auto* e = GameObject::Create("Enemy");
            e->SetTag("Enemy");
        });
        // Borrows the enemy tag, so one count can cover objects from two open scenes.
        Engine::Get().RegisterScene("River", [](Scene&) { GameObject::Create("Water")->SetTag("Enemy"); });
    }
};

TEST_F(CoreScenes, LoadIsDeferredToEndOfFrameAndStaticInstanceRearms) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("First"));
    Manager* first = Manager::instance.Get();
    ASSERT_NE(first, nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    // The old scene must last until Update has finished and the new one be in place when this tick
    // returns, so both checks need only the one frame.
    Engine::Get().Tick(kFrame);  // frame 2: LoadScene("Second") inside Update
    EXPECT_TRUE(LoadThenWrite::written);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_EQ(GameObject::Find("Hub"), nullptr);
    ASSERT_NE(Manager::instance.Get(), nullptr) << "the old instance read empty, so the new one took its place";
    // Compares names and not addresses, since a new manager could be given the old one's address.
    EXPECT_NE(Manager::instance->gameObject()->name(), "Hub");
}

TEST_F(CoreScenes, UnknownSceneIsLoggedAndChangesNothing) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Second"));
    // No scene is registered under this name. The request is logged with the name in quotes and
    // the open scene stays untouched.
    SceneManager::LoadScene("gameplay");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_TRUE(Log::Contains("'gameplay'"));
    EXPECT_NE(GameObject::Find("Hub2"), nullptr);
}

TEST_F(CoreScenes, AdditiveLoadKeepsOpenSceneAndFindsSearchBoth) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Second"));
    SceneManager::LoadScene("River", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    // One enemy from the open scene and the tagged water from the added one.
    EXPECT_EQ(GameObject::CountWithTag("Enemy"), 2);
    EXPECT_NE(GameObject::Find("Water"), nullptr);
    EXPECT_NE(FindObjectOfType<Manager>(), nullptr);
}

TEST_F(CoreScenes, AsyncLoadProgressesAtScaleZeroAndWaitsForActivation) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Second"));
    // With game time frozen, progress can only come from frames passing.
    Time::SetTimeScale(0.0f);
    auto op = SceneManager::LoadSceneAsync("First");
    // Set before any frame runs. Progress then stops at 0.9 with the old scene still active,
    // however many frames follow.
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    op->allowSceneActivation = true;
    // One frame after permission is enough to finish the load and switch scenes.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the time scale survives scene loads";
}

TEST_F(CoreScenes, PersistentObjectsSurviveLoadsAndSceneUnloadDisablesTheRest) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Second"));
    auto* keeper = GameObject::Create("Ads");
    auto* keeperProbe = keeper->AddComponent<Probe>();
    // Takes the object out of the reach of scene unloading; the second object is left without this
    // for contrast.
    DontDestroyOnLoad(keeper);
    auto* leaver = GameObject::Create("Leaver");
    auto* leaverProbe = leaver->AddComponent<Probe>();
    leaverProbe->id = "leaver";
    Frames(1);
    Calls().clear();
    Ref<Probe> keptRef(keeperProbe);
    SceneManager::LoadScene("First");
    Frames(1);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(GameObject::Find("Ads"), nullptr);
    EXPECT_EQ(GameObject::Find("Leaver"), nullptr);
    // The exact list shows that the kept probe was neither disabled nor destroyed on the way, as
    // any such call would add an entry.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"leaver.OnDisable", "leaver.OnDestroy"}));
}

TEST_F(CoreScenes, BuildingTheSameSceneTwiceGivesTheSameScene) {
    // Joins names and tags in the order the engine visits the objects, so a changed order shows up
    // as well as a changed set.
    auto describe = [] {
        std::string out;
        Engine::Get().ForEachObject([&](GameObject& o) { out += o.name() + ":" + o.tag() + ";"; }, true);
        return out;
    };
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Second"));
    const std::string once = describe();
    // Replaces the scene with a new build of itself. Objects left from the first build would make
    // the text longer.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Second"));
    EXPECT_EQ(describe(), once);
}

TEST_F(CoreScenes, ThrowingBuilderIsReported) {
    Engine::Get().RegisterScene("Broken", [](Scene&) {
        // One object already exists when the builder throws, so the failure comes in the middle of
        // a build.
        GameObject::Create("Half");
        throw std::runtime_error("bad scene data");
    });
    Engine::Get().LoadSceneNow("Broken");
    // The exception does not escape LoadSceneNow; it is counted as one error and its text is
    // logged.
    EXPECT_EQ(Engine::Get().errorCount(), 1);
    EXPECT_TRUE(Log::Contains("bad scene data"));
}

}  // namespace
}  // namespace qv::test
