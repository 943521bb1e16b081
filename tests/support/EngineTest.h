#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"
#include "platform/time/Time.h"

namespace qv::test {

constexpr double kFrame = 1.0 / 60.0;

/// Base fixture: a fresh world before every case, and helpers to step frames.
class EngineTest : public ::testing::Test {
protected:
    // Every test starts as a fresh program would: a quit asked for by the test before
    // (the pause panel's Quit) must not end the next one's run at its first line.
    void SetUp() override {
        Engine::Reset();
        Platform::Reset();
        Log::ClearKept();
    }
    void TearDown() override {
        Engine::Reset();
        Platform::Reset();
    }

    static void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(dt);
    }
    /// Steps frames until `seconds` of real time have passed.
    static void Seconds(double seconds, double dt = kFrame) {
        const double end = Time::realtimeSinceStartup() + seconds - 1e-9;
        while (Time::realtimeSinceStartup() < end) Engine::Get().Tick(dt);
    }
};

/// Shared call log for probe components.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// Records every lifecycle call as "<tag>.<Hook>" in Calls().
class Probe : public Component {
public:
    std::string id = "p";
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

    void Awake() override { Calls().push_back(id + ".Awake"); }
    void OnEnable() override { Calls().push_back(id + ".OnEnable"); }
    void Start() override { Calls().push_back(id + ".Start"); }
    void Update() override {
        if (updates++ == 0) Calls().push_back(id + ".Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Calls().push_back(id + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(id + ".OnDestroy"); }
};

}  // namespace qv::test
