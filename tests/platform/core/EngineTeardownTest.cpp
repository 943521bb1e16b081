#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/time/Routine.h"

namespace qv::test {
namespace {

// A component that holds everything the engine keeps lists of (a frame hook, a
// delayed call, a routine, a tag) and, when its memory goes, reports on stderr
// whether the engine still had all of it. At the program's end the engine is
// torn down by static destruction; this is what it looked like from inside.
class ExitProbe : public Component {
public:
    int id = 0;

    void Update() override {}
    void Later() {}
    Routine Forever() {
        for (;;) co_await WaitForSeconds{1000.0};
    }

    ~ExitProbe() override {
        // Asked only while the engine says it is whole: its lists are freed after that.
        bool whole = Engine::Alive();
        whole = whole && IsInvoking() && Engine::Get().RunningRoutineCount() > 0;
        if (whole) {
            const auto* tagged = Engine::Get().TagList("ExitProbe");
            whole = tagged && !tagged->empty();
        }
        std::fprintf(stderr, "probe %d: %s\n", id, whole ? "engine whole" : "engine half gone");
    }
};

void ExitWithObjectsAlive() {
    Engine::Get().RegisterScene("ExitYard", [](Scene&) {
        for (int i = 1; i <= 2; ++i) {
            GameObject* go = GameObject::Create("Probe" + std::to_string(i));
            go->SetTag("ExitProbe");
            go->AddComponent<ExitProbe>()->id = i;
        }
    });
    Engine::Get().LoadSceneNow("ExitYard");
    GameObject* kept = GameObject::Create("Kept");
    kept->SetTag("ExitProbe");
    kept->AddComponent<ExitProbe>()->id = 3;
    DontDestroyOnLoad(kept);
    for (ExitProbe* probe : FindObjectsOfType<ExitProbe>()) {
        probe->Invoke(&ExitProbe::Later, 100.0f);
        probe->StartCoroutine(probe->Forever());
    }
    Engine::Get().Tick(1.0 / 60.0);
    std::exit(0);  // static destruction takes the engine down with the scenes still open
}

TEST(EngineTeardown, AtTheProgramsEndObjectsGoBeforeTheListsTheirDestructorsLeave) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Newest scene first, the persistent scene last; every probe still finds its
    // call, its routine and its tag.
    EXPECT_EXIT(ExitWithObjectsAlive(), testing::ExitedWithCode(0),
                "probe 2: engine whole\nprobe 1: engine whole\nprobe 3: engine whole\n");
}

}  // namespace
}  // namespace qv::test
