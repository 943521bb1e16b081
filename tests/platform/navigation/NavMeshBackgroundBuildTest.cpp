/*
 * Checks when a navigation mesh built in the background becomes the live one, and what makes the
 * main thread wait for it. The tests request a build with a landing count in frames, often slow or
 * hold the worker through the background hook, then step the engine and read IsBuilding and
 * IsBuilt. By default the mesh lands on an exact frame, so play is repeatable; with
 * SetLandWhenReady(true) it lands once the work is done. The hook and that switch outlast a single
 * build, so the fixture's TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/time/Time.h"
#include "tests/platform/navigation/NavFixture.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// Frames from a request to its landing. Where it is compared directly with Time::frameCount(), the
// request has to be made at frame 0.
constexpr int kLanding = 10;

enum class Mode { Sync, AsyncFinishedEarly, AsyncSlow };

/// What one frame of the yard looked like.
struct FrameState {
    std::uint64_t frame = 0;
    bool built = false;
    bool building = false;
    bool onMesh = false;
    Vector3 position{};
    // Positions are compared with no tolerance, so two runs match only if the agent takes
    // identical steps.
    bool operator==(const FrameState&) const = default;
};

class NavMeshBackgroundBuild : public NavFixture {
protected:
    void TearDown() override {
        NavMeshWorld::Get().SetBackgroundHook({});
        NavMesh::SetLandWhenReady(false);
        NavFixture::TearDown();
    }

    static void SlowBuilds(std::chrono::milliseconds delay) {
        // The delay is captured by value because the hook runs after this function has returned.
        NavMeshWorld::Get().SetBackgroundHook([delay] { std::this_thread::sleep_for(delay); });
    }

    /// The yard with a fighter standing at one end, its mesh built in `mode`: the
    /// synchronous build runs just before the frame a background build lands in.
    /// The fighter is sent across the yard two frames after that; every frame is recorded.
    static std::vector<FrameState> Play(Mode mode) {
        // Every run has to start from the same frame count and do its own build, so both the
        // engine and the cached mesh of an earlier run are dropped.
        Engine::Reset();
        NavMesh::ForgetCache();
        AddYard();
        AddWall();
        GameObject* go = GameObject::Create("Fighter");
        go->transform()->SetPosition({-5, 0, -6});
        auto* agent = go->AddComponent<NavMeshAgent>();
        const std::uint64_t landing = Time::frameCount() + kLanding;
        // The hook goes in before the build starts. The delay is meant to outlast the first ten
        // frames, so that the landing frame has to wait for the worker.
        if (mode == Mode::AsyncSlow) SlowBuilds(150ms);
        if (mode != Mode::Sync) {
            EXPECT_TRUE(NavMesh::BuildInBackground({}, {}, kLanding));
        }
        // The yard builds in a few milliseconds: this one is long done before it may land.
        if (mode == Mode::AsyncFinishedEarly) std::this_thread::sleep_for(100ms);

        std::vector<FrameState> frames;
        for (int i = 0; i < 90; ++i) {
            // With landing at 10 this builds while the count is 9, so the next frame, number 10,
            // is the first to see the mesh, as with a background landing.
            if (mode == Mode::Sync && Time::frameCount() + 1 == landing) {
                EXPECT_TRUE(NavMesh::Build());
            }
            // Sent only once the mesh is in, at count 12 for a landing at 10; an earlier
            // SetDestination would itself wait for the build and spoil the timing under test.
            if (Time::frameCount() == landing + 2) {
                EXPECT_TRUE(agent->SetDestination({5, 0, 6}));
            }
            Frames(1);
            frames.push_back({Time::frameCount(), NavMesh::IsBuilt(), NavMesh::IsBuilding(), agent->isOnNavMesh(),
                              agent->transform()->position()});
        }
        NavMeshWorld::Get().SetBackgroundHook({});
        return frames;
    }
};

TEST_F(NavMeshBackgroundBuild, TheMeshLandsOnTheSameFrameAndAgentsWalkTheSameHoweverFastTheBuildIs) {
    const std::vector<FrameState> early = Play(Mode::AsyncFinishedEarly);
    const std::vector<FrameState> slow = Play(Mode::AsyncSlow);
    const std::vector<FrameState> sync = Play(Mode::Sync);
    ASSERT_EQ(early.size(), slow.size());
    for (std::size_t i = 0; i < early.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(early[i].frame));
        EXPECT_EQ(early[i], slow[i]);
        // Once landed, a background mesh is the mesh a synchronous build gives.
        if (early[i].built) {
            // Compared only after landing, since before it the background runs report `building`
            // and the synchronous run does not.
            EXPECT_EQ(early[i], sync[i]);
        }
        EXPECT_EQ(early[i].built, early[i].frame >= kLanding) << "lands in its landing frame, not before or after";
        // Exactly one flag holds in each frame: building through frame 9, built from frame 10 on.
        EXPECT_NE(early[i].built, early[i].building);
    }
    EXPECT_FALSE(early.front().onMesh);
    EXPECT_GT(Vector3::Distance(early.back().position, {-5, 0, -6}), 2.0f) << "the fighter never walked";
}

TEST_F(NavMeshBackgroundBuild, RealTimePlayTakesTheMeshAsSoonAsItIsReady) {
    AddYard();
    NavMesh::SetLandWhenReady(true);
    ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, 1000));
    // Capped at 500 frames, so frame 1000 cannot be reached here and a built mesh must have landed
    // early. The sleep gives the worker real time between frames.
    for (int i = 0; i < 500 && NavMesh::IsBuilding(); ++i) {
        std::this_thread::sleep_for(2ms);
        Frames(1);
    }
    NavMesh::SetLandWhenReady(false);
    EXPECT_TRUE(NavMesh::IsBuilt()) << "landed without waiting for frame 1000";
    EXPECT_LT(Time::frameCount(), 1000u);
}

TEST_F(NavMeshBackgroundBuild, RealTimePlayNeverWaitsForTheWorkersAtTheLandingFrame) {
    // The build thread is held until the test lets it go. A frame that waited for
    // it would come back only when the hold gives up, five seconds on.
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    // The hook borrows the mutex, the condition variable and the flag from this stack frame, so
    // they must outlive the held build; the closing loop steps frames until it has landed.
    NavMeshWorld::Get().SetBackgroundHook([&] {
        std::unique_lock<std::mutex> lock(mutex);
        released.wait_for(lock, 5s, [&] { return go; });
    });
    AddYard();
    NavMesh::SetLandWhenReady(true);
    ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, 3));
    // Seven frames past the landing frame, with the worker still held.
    Frames(10);
    EXPECT_TRUE(NavMesh::IsBuilding()) << "a frame past the landing frame waited for the workers";
    EXPECT_FALSE(NavMesh::IsBuilt());
    {
        // The flag changes under the lock, so the worker cannot check it, miss the change and then
        // sleep through the notification. The scope ends before notify_all so the woken thread can
        // take the mutex at once.
        std::lock_guard<std::mutex> lock(mutex);
        go = true;
    }
    released.notify_all();
    for (int i = 0; i < 500 && NavMesh::IsBuilding(); ++i) {
        std::this_thread::sleep_for(2ms);
        Frames(1);
    }
    EXPECT_TRUE(NavMesh::IsBuilt()) << "landed once the workers were done";
}

TEST_F(NavMeshBackgroundBuild, QueriesAndAgentsThatNeedTheMeshWaitForIt) {
    AddYard();
    AddWall();
    ASSERT_TRUE(NavMesh::Build());
    // The path on a synchronous mesh of the same yard is the reference; the background mesh must
    // give the same corners with zero tolerance.
    NavMeshPath expected;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, expected));

    struct Case {
        const char* what;
        std::function<void()> need;
    };
    const std::vector<Case> cases = {
        {"a path",
         [&] {
             NavMeshPath path;
             ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
             ASSERT_EQ(path.corners.size(), expected.corners.size());
             for (std::size_t i = 0; i < path.corners.size(); ++i)
                 EXPECT_TRUE(Near(path.corners[i], expected.corners[i], 0));
         }},
        {"a nearest point",
         [] {
             NavMeshHit hit;
             EXPECT_TRUE(NavMesh::SamplePosition({3, 0.5f, 3}, hit, 1.0f, NavMesh::kAllAreas));
         }},
        {"the tile count", [] { EXPECT_EQ(NavMesh::TileCount(), 1); }},
        {"an agent's destination",
         [] {
             GameObject* go = GameObject::Create("Walker");
             go->transform()->SetPosition({-5, 0, 0});
             auto* agent = go->AddComponent<NavMeshAgent>();
             // Asking isOnNavMesh does not wait for the build, whereas SetDestination on the next
             // line does and puts the agent on the mesh.
             EXPECT_FALSE(agent->isOnNavMesh()) << "joined a mesh that had not landed";
             EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
         }},
        {"an explicit wait", [] { NavMesh::WaitForBuild(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        AddYard();
        AddWall();
        SlowBuilds(50ms);
        // Landing is set at frame 1000 and only two frames run, so nothing but the call in `need`
        // can bring the mesh in.
        ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, 1000));
        Frames(2);
        ASSERT_TRUE(NavMesh::IsBuilding());
        ASSERT_FALSE(NavMesh::IsBuilt());
        c.need();
        EXPECT_FALSE(NavMesh::IsBuilding());
        EXPECT_TRUE(NavMesh::IsBuilt());
    }
}

TEST_F(NavMeshBackgroundBuild, ProgressComesOnTheMainThreadOnceAFrameAndEndsWhenTheMeshLands) {
    AddYard();
    AddWall();
    SlowBuilds(30ms);
    struct Report {
        float value;
        std::uint64_t frame;
        std::thread::id thread;
    };
    std::vector<Report> reports;
    ASSERT_TRUE(NavMesh::BuildInBackground(
        {},
        [&](float p) {
            reports.push_back({p, Time::frameCount(), std::this_thread::get_id()});
        },
        kLanding));
    // The first report, 0, comes from inside the BuildInBackground call, before any frame has run.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().value, 0.0f);
    // Runs five frames past the landing; the last report must still be the one of frame 10, so
    // nothing is reported afterwards.
    Frames(kLanding + 5);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.back().value, 1.0f);
    EXPECT_EQ(reports.back().frame, static_cast<std::uint64_t>(kLanding));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].thread, std::this_thread::get_id());
        if (i > 0) {
            // Values must rise strictly, so a frame without new progress has to stay silent.
            EXPECT_GT(reports[i].value, reports[i - 1].value);
            EXPECT_GT(reports[i].frame, reports[i - 1].frame) << "more than one report in a frame";
        }
    }
}

TEST_F(NavMeshBackgroundBuild, ResetClearOrANewBuildCancelTheBuildInFlight) {
    struct Case {
        const char* what;
        std::function<void()> interrupt;
        bool builtAfter;
        float agentRadiusAfter;
    };
    NavMeshBuildSettings wide;
    // The radius marks which build landed: the cancelled one uses the default settings, its
    // replacements use 0.6.
    wide.agentRadius = 0.6f;
    const std::vector<Case> cases = {
        {"engine reset", [] { Engine::Reset(); }, false, 0.0f},
        {"clear", [] { NavMesh::Clear(); }, false, 0.0f},
        {"a synchronous build", [&] { ASSERT_TRUE(NavMesh::Build(wide)); }, true, 0.6f},
        {"another background build", [&] { ASSERT_TRUE(NavMesh::BuildInBackground(wide, {}, 3)); }, true, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        NavMesh::ForgetCache();
        AddYard();
        AddWall();
        SlowBuilds(100ms);
        // Due at frame 5 but interrupted after frame 1. The 20 frames that follow pass both that
        // landing and the replacement's, due three frames after its own request.
        ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, 5));
        Frames(1);
        c.interrupt();
        // Drops what was logged up to here, so the final check sees only what the following frames
        // write.
        Log::ClearKept();
        Frames(20);
        EXPECT_FALSE(NavMesh::IsBuilding());
        EXPECT_EQ(NavMesh::IsBuilt(), c.builtAfter);
        if (c.builtAfter) {
            EXPECT_EQ(NavMesh::settings().agentRadius, c.agentRadiusAfter) << "the cancelled build landed";
        }
        EXPECT_FALSE(Log::Contains("not built"));
    }
}

TEST_F(NavMeshBackgroundBuild, AskingAgainForTheSameMeshKeepsTheWorkAndCountsFromTheNewRequest) {
    AddYard();
    AddWall();
    ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, kLanding));
    Frames(5);
    // Asked at frame 5, this moves the landing from frame 10 to 15: nine more frames reach 14 with
    // no mesh, and one more brings it in.
    ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, kLanding));
    Frames(kLanding - 1);
    EXPECT_FALSE(NavMesh::IsBuilt()) << "landed by the first request's count";
    Frames(1);
    EXPECT_TRUE(NavMesh::IsBuilt());
    // A single log line for two requests shows that the work already under way was kept, not
    // started again.
    EXPECT_EQ(Log::CountContaining("walk mesh built"), 1u);
}

TEST_F(NavMeshBackgroundBuild, ABuildOutlivesTheSceneThatAskedForIt) {
    Engine::Get().RegisterScene("NavYard", [](Scene&) {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({30, 1, 30});
        ground->AddComponent<NavMeshSource>();
        NavMesh::BuildInBackground({}, {}, kLanding);
    });
    Engine::Get().RegisterScene("NavEmpty", [](Scene&) { GameObject::Create("Nothing"); });
    SlowBuilds(50ms);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("NavYard"));
    Frames(2);
    // Unloads the scene holding the ground while its build is in flight, so the build has to
    // finish without that object.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("NavEmpty"));
    EXPECT_TRUE(NavMesh::IsBuilding());
    // Two frames have already run since the request, so ten more go past its landing.
    Frames(kLanding);
    EXPECT_TRUE(NavMesh::IsBuilt()) << "the mesh outlives scene loads, as a synchronous one does";
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, hit, 0.5f, NavMesh::kAllAreas));
}

}  // namespace
}  // namespace qv::test
