#pragma once
#include <cstdint>

namespace qv {

/// The game's clocks, read by components. Scaled frame time is real frame time
/// (capped at maximumDeltaTime) times timeScale; inside FixedUpdate and physics
/// callbacks deltaTime() is the fixed step.
class Time {
public:
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale() { return s_timeScale; }
    /// Negative values are refused (logged) and read as 0.
    static void SetTimeScale(float scale);
    /// Scaled seconds since the game started.
    static double time() { return s_inFixedStep ? s_fixedTime : s_time; }
    static double fixedTime() { return s_fixedTime; }
    /// Real seconds since the game started (in headless runs: the sum of the fixed frame times).
    static double realtimeSinceStartup() { return s_realtime; }
    static double unscaledTime() { return s_realtime; }
    static std::uint64_t frameCount() { return s_frameCount; }
    /// Number of fixed steps taken since the start.
    static std::uint64_t fixedStepCount() { return s_fixedStepCount; }
    static bool inFixedTimeStep() { return s_inFixedStep; }
    /// Requested frame rate for the desktop loop (-1: as fast as vsync allows).
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps; }

private:
    friend class Engine;
    static void ResetAll();

    static float s_deltaTime;
    static float s_unscaledDeltaTime;
    static float s_fixedDeltaTime;
    static float s_maximumDeltaTime;
    static float s_timeScale;
    static double s_time;
    static double s_fixedTime;
    static double s_realtime;
    static std::uint64_t s_frameCount;
    static std::uint64_t s_fixedStepCount;
    static bool s_inFixedStep;
    static int s_targetFrameRate;
};

}  // namespace qv
