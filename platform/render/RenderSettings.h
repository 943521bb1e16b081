#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace qv {

enum class FogMode {
    /// Fades in from fogStartDistance to full at fogEndDistance.
    Linear,
    /// 1 - exp(-density x distance).
    Exponential,
    /// 1 - exp(-(density x distance)^2).
    ExponentialSquared,
};

/// The world's sky, fog and ambient light, read by the desktop program each frame.
/// A fresh world (Engine::Reset) starts with no sky material (cameras that clear
/// to the sky show their background colour), fog off and a grey ambient.
class RenderSettings {
public:
    /// A material of ShaderKind::Sky (gradient or six faces); null for none. Another
    /// kind is refused (logged), since it cannot draw a sky.
    static const std::shared_ptr<Material>& skybox() { return s_skybox; }
    static void SetSkybox(std::shared_ptr<Material> sky);

    static bool fog() { return s_fog; }
    static void SetFog(bool on) { Set(s_fog, on); }
    static Color fogColor() { return s_fogColor; }
    static void SetFogColor(Color c) { Set(s_fogColor, c); }
    static FogMode fogMode() { return s_fogMode; }
    static void SetFogMode(FogMode mode) { Set(s_fogMode, mode); }
    /// Exponential modes; at least 0.
    static float fogDensity() { return s_fogDensity; }
    static void SetFogDensity(float density) { Set(s_fogDensity, density > 0.0f ? density : 0.0f); }
    /// Metres (linear mode).
    static float fogStartDistance() { return s_fogStart; }
    static void SetFogStartDistance(float metres) { Set(s_fogStart, metres); }
    static float fogEndDistance() { return s_fogEnd; }
    static void SetFogEndDistance(float metres) { Set(s_fogEnd, metres); }
    /// How much fog covers a point `distance` metres away: 0 clear .. 1 fully fogged.
    static float FogAmount(float distance);

    /// Light that reaches every surface from no direction.
    static Color ambientLight() { return s_ambient; }
    static void SetAmbientLight(Color c) { Set(s_ambient, c); }

    /// Bumped on every change.
    static std::uint64_t version() { return s_version; }

    /// Back to the defaults (RenderWorld does this when the world is reset).
    static void Reset();

private:
    template <typename T>
    static void Set(T& field, T value) {
        field = value;
        Changed();
    }
    static void Changed();

    static std::shared_ptr<Material> s_skybox;
    static bool s_fog;
    static Color s_fogColor;
    static FogMode s_fogMode;
    static float s_fogDensity;
    static float s_fogStart;
    static float s_fogEnd;
    static Color s_ambient;
    static std::uint64_t s_version;
};

}  // namespace qv
