/*
 * Checks the numbers of a shake preset and returns the first problem found as text, in the order
 * duration, frequency, fades, strengths.
 */
#include "platform/shake/ShakePreset.h"

#include <cmath>

namespace qv {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::string ShakePreset::Problem() const {
    // Infinity passes the comparison, so it needs the separate finite test.
    if (!(duration > 0.0f) || !std::isfinite(duration)) return "duration must be above 0 s";
    if (!(frequency > 0.0f) || !std::isfinite(frequency)) return "frequency must be above 0 Hz";
    if (!(fadeIn >= 0.0f) || !(fadeOut >= 0.0f) || !std::isfinite(fadeIn) || !std::isfinite(fadeOut)) {
        return "fade times must be 0 s or more";
    }
    if (!Finite(positionStrength) || !Finite(rotationStrength)) return "strengths must be numbers";
    return {};
}

}  // namespace qv
