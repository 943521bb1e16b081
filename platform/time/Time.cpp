/*
 * Holds the storage and the checked setters behind the game's clocks. Every value is static, so
 * the whole program shares one set, which Engine, as a friend, may write directly. The setters
 * test with negated comparisons, so NaN fails them along with values out of range.
 */
#include "platform/time/Time.h"

#include <string>

#include "platform/services/Log.h"

namespace qv {

float Time::s_deltaTime = 0.0f;
float Time::s_unscaledDeltaTime = 0.0f;
float Time::s_fixedDeltaTime = 0.02f;
float Time::s_maximumDeltaTime = 1.0f / 3.0f;
float Time::s_timeScale = 1.0f;
double Time::s_time = 0.0;
double Time::s_fixedTime = 0.0;
double Time::s_realtime = 0.0;
std::uint64_t Time::s_frameCount = 0;
std::uint64_t Time::s_fixedStepCount = 0;
bool Time::s_inFixedStep = false;
int Time::s_targetFrameRate = -1;

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0001f)) {
        Log::Error("fixed time step " + std::to_string(seconds) + " s refused; it must be above 0.0001 s");
        return;
    }
    s_fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Log::Error("maximum frame time must be above 0; kept " + std::to_string(s_maximumDeltaTime) + " s");
        return;
    }
    s_maximumDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    // The setters above keep the old value on bad input; here -1 or NaN replaces it with 0, so
    // scaled time stops.
    if (!(scale >= 0.0f)) {
        Log::Error("time scale " + std::to_string(scale) + " refused; using 0");
        scale = 0.0f;
    }
    s_timeScale = scale;
}

// Repeats the initialisers above by hand, so a changed default has to be changed in both places.
void Time::ResetAll() {
    s_deltaTime = 0.0f;
    s_unscaledDeltaTime = 0.0f;
    s_fixedDeltaTime = 0.02f;
    s_maximumDeltaTime = 1.0f / 3.0f;
    s_timeScale = 1.0f;
    s_time = 0.0;
    s_fixedTime = 0.0;
    s_realtime = 0.0;
    s_frameCount = 0;
    s_fixedStepCount = 0;
    s_inFixedStep = false;
    s_targetFrameRate = -1;
}

}  // namespace qv
