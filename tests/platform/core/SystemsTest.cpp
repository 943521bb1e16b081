#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace qv::test {
namespace {

class CountingSystem : public EngineSystem {
public:
    int order = 0;
    int tweens = 0;
    std::vector<std::string>* log = nullptr;
    std::string name;
    int Order() const override { return order; }
    void OnTweens(float, float) override {
        ++tweens;
        if (log) log->push_back(name);
    }
};

// Registers a system from inside a frame, as lazily created modules do.
class LateJoiner : public Component {
public:
    CountingSystem* system = nullptr;
    void Update() override { Engine::Get().AddSystem(system); }
};

class CoreSystems : public EngineTest {
protected:
    void TearDown() override {
        // Runs after the test body's locals are gone, so the vector must hold only pointers to
        // objects that outlive the body, such as function statics.
        for (auto* s : added) Engine::Get().RemoveSystem(s);
        EngineTest::TearDown();
    }
    std::vector<CountingSystem*> added;
};

TEST_F(CoreSystems, SystemAddedDuringAFrameJoinsAtItsEndAndRunsInOrder) {
    static CountingSystem early, late;
    std::vector<std::string> log;
    // Statics keep their counts if the test is repeated in one process, so both are reset first.
    early = {};
    late = {};
    early.name = "early";
    early.order = -5;
    early.log = &log;
    late.name = "late";
    late.order = 5;
    late.log = &log;
    added = {&early, &late};
    Engine::Get().AddSystem(&late);
    GameObject::Create("J")->AddComponent<LateJoiner>()->system = &early;
    Frames(1);  // the joiner's first Update adds `early` in the middle of frame 1
    EXPECT_EQ(early.tweens, 0) << "not called in the frame it joined";
    Frames(1);
    EXPECT_EQ(early.tweens, 1);
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(log[log.size() - 2], "early") << "lower order runs first";
}

// Keeps the names of the scenes it is told have gone.
class SceneWatcher : public EngineSystem {
public:
    std::vector<std::string> unloaded;
    void OnSceneUnloaded(const Scene& scene) override { unloaded.push_back(scene.name()); }
};

TEST_F(CoreSystems, SystemsHearOfEveryUnloadedSceneEvenInTheFrameTheyJoin) {
    static SceneWatcher watcher;
    watcher = {};
    // The first scene's builder brings the system in, as lazily created modules do,
    // and the second load of the same frame unloads that scene again.
    Engine::Get().RegisterScene("WatchedA", [](Scene&) {
        GameObject::Create("A");
        Engine::Get().AddSystem(&watcher);
    });
    Engine::Get().RegisterScene("WatchedB", [](Scene&) { GameObject::Create("B"); });
    Engine::Get().LoadScene("WatchedA");
    Engine::Get().LoadScene("WatchedB");
    Frames(1);
    EXPECT_EQ(watcher.unloaded, (std::vector<std::string>{"WatchedA"}));
    ASSERT_TRUE(Engine::Get().LoadSceneNow("WatchedA"));
    EXPECT_EQ(watcher.unloaded, (std::vector<std::string>{"WatchedA", "WatchedB"}));
    Engine::Get().RemoveSystem(&watcher);
}

}  // namespace
}  // namespace qv::test
