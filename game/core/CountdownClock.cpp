/*
 * Steps and formats countdowns whose time and running flag belong to the caller, so the class
 * itself keeps no state.
 */
#include "game/core/CountdownClock.h"

#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

// Far beyond any time a scene sets; keeps the whole-second count inside a long long.
constexpr double kLongestShown = 1e12;

std::string TwoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

void CountdownClock::Step(float& remaining, bool& running, Text* label) {
    if (!running) return;
    const std::string shown = Display(remaining);
    if (remaining > 0.0f) {
        remaining -= Time::deltaTime();
        // The time may end slightly below 0; Display reads that as 0.
        if (remaining <= 0.0f) running = false;
    }
    if (label) label->SetText(shown);
}

std::string CountdownClock::Display(float seconds) {
    // NaN fails the comparison and infinity fails isfinite, so both become 0 before the integer
    // cast, which could not hold them.
    const double t = (seconds > 0.0f && std::isfinite(seconds)) ? std::fmin(seconds, kLongestShown) : 0.0;
    const auto whole = static_cast<long long>(std::trunc(t));
    const long long s = whole % 60;
    const long long m = whole / 60;
    if (m <= 0) return "<color=#ff0000>" + TwoDigits(s) + "</color>";
    return "0" + std::to_string(m) + ":" + TwoDigits(s);
}

}  // namespace qv
