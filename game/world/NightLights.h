#pragma once

namespace qv {

/// How far night has fallen over the city: 0 by day, 1 at night, in between while
/// the sky blends. The day-night cycle writes it; street lamps and vehicle lights read
/// it every frame and are lit from half-way.
struct NightLights {
    static inline float level = 0.0f;

    static bool On() { return level >= 0.5f; }
};

}  // namespace qv
