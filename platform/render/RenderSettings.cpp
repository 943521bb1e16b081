/*
 * Holds the sky, fog and ambient settings as static state and works out the fog at a distance.
 * Changed and Reset both count s_version up, so a reader that remembers the number can tell when
 * the settings may differ. The starting values stand both here and in Reset and must be kept
 * alike.
 */
#include "platform/render/RenderSettings.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Log.h"

namespace qv {

std::shared_ptr<Material> RenderSettings::s_skybox;
bool RenderSettings::s_fog = false;
Color RenderSettings::s_fogColor{0.5f, 0.5f, 0.5f, 1.0f};
FogMode RenderSettings::s_fogMode = FogMode::ExponentialSquared;
float RenderSettings::s_fogDensity = 0.01f;
float RenderSettings::s_fogStart = 0.0f;
float RenderSettings::s_fogEnd = 300.0f;
Color RenderSettings::s_ambient{0.21f, 0.23f, 0.26f, 1.0f};
std::uint64_t RenderSettings::s_version = 1;

void RenderSettings::Changed() {
    // The world resets these settings; make sure it exists once a scene has changed them.
    RenderWorld::Get();
    ++s_version;
}

// Null is accepted and clears the sky; a rejected material leaves the version untouched as well.
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) {
    if (sky && sky->shader() != ShaderKind::Sky) {
        Log::Warning("material '" + sky->name() + "' is not a sky material; the sky was left as it was");
        return;
    }
    s_skybox = std::move(sky);
    Changed();
}

float RenderSettings::FogAmount(float distance) {
    if (!s_fog || distance <= 0.0f) return 0.0f;
    switch (s_fogMode) {
        case FogMode::Linear:
            // An empty or reversed range has no usable length to divide by, so the fog becomes a
            // hard edge at s_fogEnd.
            if (s_fogEnd <= s_fogStart) return distance >= s_fogEnd ? 1.0f : 0.0f;
            return Mathf::Clamp01((distance - s_fogStart) / (s_fogEnd - s_fogStart));
        case FogMode::Exponential: return 1.0f - std::exp(-s_fogDensity * distance);
        case FogMode::ExponentialSquared: {
            // With density 0.01 both exponential modes give about 0.63 at distance 100, but at 50
            // this one gives 0.22 against 0.39, leaving near things clearer.
            const float d = s_fogDensity * distance;
            return 1.0f - std::exp(-d * d);
        }
    }
    return 0.0f;
}

void RenderSettings::Reset() {
    s_skybox.reset();
    s_fog = false;
    s_fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    s_fogMode = FogMode::ExponentialSquared;
    s_fogDensity = 0.01f;
    s_fogStart = 0.0f;
    s_fogEnd = 300.0f;
    s_ambient = {0.21f, 0.23f, 0.26f, 1.0f};
    // Counts on instead of returning to 1, so a number remembered from before the reset does not
    // match.
    ++s_version;
}

}  // namespace qv
