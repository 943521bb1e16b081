/*
 * Two timed calls, night and day, keep scheduling each other, and each starts a clip that moves
 * changingvalue. FixedUpdate copies that value into the sky material while dnchk is set.
 * LateUpdate then reads the material back and derives the colours and lights from it, so the
 * material links the two halves.
 */
#include "game/world/daynight.h"

#include <algorithm>

#include "game/world/NightLights.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace qv {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
    // Weighted so that either end comes out exactly.
    const float u = 1.0f - t;
    return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
}

}  // namespace

void daynight::Start() {
    if (sky1) {
        sky1->SetFloat(kTransition, 0.0f);
        sky1->SetFloat(kFogIntensity, 1.0f);
    }
    ApplyLook(true);
    Invoke(&daynight::night, kFirstNight);
}

void daynight::night() {
    dnchk = true;
    if (Animation* player = daynigthz.Get()) {
        player->SetEnabled(true);
        player->Play("night");
    }
    Invoke(&daynight::animoff, kBlend);
    // kPhase counts from the start of the blend, not its end: night starts at 40 s, day at 100 s,
    // and full night holds for about 53.5 s after the 6.5 s clip.
    Invoke(&daynight::day, kPhase);
}

void daynight::day() {
    dnchk = true;
    if (Animation* player = daynigthz.Get()) {
        player->SetEnabled(true);
        player->Play("day");
    }
    Invoke(&daynight::animoff, kBlend);
    Invoke(&daynight::night, kPhase);
}

void daynight::animoff() {
    if (Animation* player = daynigthz.Get()) player->SetEnabled(false);
    dnchk = false;
}

void daynight::FixedUpdate() {
    // The clip ends at 6.5 s but dnchk drops at 7 s, so physics steps in between still write the
    // final 0 or 1.
    if (!dnchk || !sky1) return;
    sky1->SetFloat(kTransition, changingvalue);
    sky1->SetFloat(kFogIntensity, fog - changingvalue);
}

void daynight::LateUpdate() { ApplyLook(false); }

void daynight::OnDestroy() {
    // Night belongs to the city: the menus and garages come back in daylight.
    NightLights::level = 0.0f;
}

void daynight::ApplyLook(bool force) {
    if (!sky1) return;
    const float transition = sky1->GetFloat(kTransition);
    const float fogIntensity = sky1->GetFloat(kFogIntensity);
    const bool shown = RenderSettings::skybox() == sky1;
    if (!force && transition == m_appliedTransition && fogIntensity == m_appliedFog && shown == m_skyShown) return;
    m_appliedTransition = transition;
    m_appliedFog = fogIntensity;
    // Stored even while another sky is up, so the return of this one counts as a change and fog,
    // ambient light and sun are set again.
    m_skyShown = shown;

    const float t = std::clamp(transition, 0.0f, 1.0f);
    NightLights::level = t;
    sky1->SetColor("_SkyTopColor", Mix(dayLook.top, nightLook.top, t));
    sky1->SetColor("_SkyHorizonColor", Mix(dayLook.horizon, nightLook.horizon, t));
    sky1->SetColor("_SkyBottomColor", Mix(dayLook.bottom, nightLook.bottom, t));
    // The rest of the world's light is the city's only while its sky is up.
    if (!shown) return;
    // Intensity falls towards night, so the ends are swapped: fog 1 less changingvalue 0.25 gives
    // 0.75, three quarters day fog.
    const float clear = std::clamp(fogIntensity, 0.0f, 1.0f);
    RenderSettings::SetFogColor(Mix(nightLook.fog, dayLook.fog, clear));
    RenderSettings::SetAmbientLight(Mix(dayLook.ambient, nightLook.ambient, t));
    if (Light* light = sun.Get()) light->SetIntensity(dayLook.sun * (1.0f - t) + nightLook.sun * t);
}

void daynight::AddBlendClips(Animation& player, daynight& target) {
    const Ref<daynight> owner(&target);
    auto setter = [owner](float value) {
        if (daynight* d = owner.Get()) d->changingvalue = value;
    };
    auto toNight = std::make_shared<AnimationClip>("night", WrapMode::ClampForever);
    toNight->SetFloatCurve(setter, AnimationCurve::Linear(0.0f, 0.0f, kClipLength, 1.0f));
    auto toDay = std::make_shared<AnimationClip>("day", WrapMode::ClampForever);
    toDay->SetFloatCurve(setter, AnimationCurve::Linear(0.0f, 1.0f, kClipLength, 0.0f));
    player.AddClip(toNight);
    player.AddClip(toDay);
    // "night" is added first and so is the default clip; with automatic play on, enabling the
    // player would start it.
    player.SetPlayAutomatically(false);
}

}  // namespace qv
