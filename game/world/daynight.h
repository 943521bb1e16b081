#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qv {

class Animation;
class Light;
class Material;

/// How the city looks at one end of the day: sky gradient, fog, ambient light and
/// the sun's strength.
struct SkyLook {
    Color top;
    Color horizon;
    Color bottom;
    Color fog;
    Color ambient;
    float sun = 1.0f;
};

/// The city's day and night. Night falls 40 s after the start and each phase lasts
/// 60 s; each change plays the blend animation ("night" or "day") for 7 s, which
/// moves `changingvalue` from 0 to 1 or back. While it runs, every physics step
/// writes the sky material's "_CubemapTransition" (0 day .. 1 night) and
/// "_FogIntensity" (`fog` less that). The sky's colours, the fog, the ambient light,
/// the sun and the street and car lights (NightLights) follow those two values.
class daynight : public Component {
public:
    static constexpr const char* kTransition = "_CubemapTransition";
    static constexpr const char* kFogIntensity = "_FogIntensity";
    /// seconds from the start to the first night, of each phase, and of a blend
    static constexpr float kFirstNight = 40.0f;
    static constexpr float kPhase = 60.0f;
    static constexpr float kBlend = 7.0f;
    /// seconds the blend clips take to run from one end to the other (inside kBlend)
    static constexpr float kClipLength = 6.5f;

    std::shared_ptr<Material> sky1;
    /// Moved by the blend animation: 0 day .. 1 night.
    float changingvalue = 0.0f;
    float fog = 1.0f;
    Ref<Animation> daynigthz;
    /// A blend is running.
    bool dnchk = false;

    /// The two ends of the day, and the sun they dim.
    SkyLook dayLook;
    SkyLook nightLook;
    Ref<Light> sun;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void night();
    void day();
    void animoff();

    /// The blend clips for `target`'s animation player: "night" runs `changingvalue`
    /// up to 1, "day" back to 0.
    static void AddBlendClips(Animation& player, daynight& target);

private:
    /// Sets the look between dayLook and nightLook from the sky's two values, when
    /// they changed or the city's sky came back (the intro shows its own).
    void ApplyLook(bool force);

    float m_appliedTransition = -1.0f;
    float m_appliedFog = -1.0f;
    bool m_skyShown = false;
};

}  // namespace qv
