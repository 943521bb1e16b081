#pragma once
#include <string_view>

#include "platform/animation/AnimatorHash.h"

namespace qv {

/// A snapshot of the state playing on a layer (or fading in), read by game code.
struct AnimatorStateInfo {
    /// False when there is no such state (no controller, or no cross-fade for the next state).
    bool valid = false;
    /// The state's name; points into the controller, so do not keep it past the controller's life.
    std::string_view name;
    int nameHash = 0;
    /// Loops done plus the fraction of the current one: 1.5 is halfway through the
    /// second loop. One-shot states keep counting past 1 while they hold their last frame.
    float normalizedTime = 0.0f;
    /// seconds of one loop at speed 1
    float length = 0.0f;
    bool loop = false;
    /// the state's own playback speed
    float speed = 0.0f;

    bool IsName(std::string_view stateName) const { return valid && AnimatorHash(stateName) == nameHash; }
};

}  // namespace qv
