/*
 * Derives rotor speed, sound volume and pitch from one spin value between 0 and 1. Update raises
 * it while the component is enabled, a coroutine lowers it after disabling, and Apply passes each
 * change on. Enabling stops the coroutine first, so the two don't pull against each other and a
 * restart continues from the current spin.
 */
#include "game/heli/DronePropellers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr int kRotorSampleRate = 22050;
/// blade passes a second; a whole number keeps the one-second loop seamless
constexpr int kBeatsPerSecond = 14;
// Also a whole number, so the whine ends its last cycle where the loop restarts.
constexpr int kWhineHz = 180;
constexpr float kSoundVolume = 0.8f;

}  // namespace

std::shared_ptr<AudioClip> DronePropellers::RotorClip() {
    static const std::shared_ptr<AudioClip> clip = [] {
        std::vector<float> samples(kRotorSampleRate);
        std::uint32_t noise = 0x1234567u;
        float smoothed = 0.0f;
        for (int i = 0; i < kRotorSampleRate; ++i) {
            const double t = static_cast<double>(i) / kRotorSampleRate;
            const double beat = std::fmod(t * kBeatsPerSecond, 1.0);
            // Unsigned overflow wraps by definition, and the fixed start value yields the same
            // noise on each run.
            noise = noise * 1664525u + 1013904223u;
            const float white = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
            // Low-pass filter: each sample moves 12% of the way to the noise, which dulls the
            // hiss.
            smoothed += (white - smoothed) * 0.12f;
            // The beat's envelope starts at 1 and has faded to about 1% halfway through
            // (exp(-4.5)).
            const float thump = static_cast<float>(std::exp(-beat * 9.0)) * 2.2f * smoothed;
            const float whine = 0.08f * static_cast<float>(std::sin(2.0 * Mathf::kPi * kWhineHz * t));
            samples[static_cast<std::size_t>(i)] = std::clamp(thump + whine, -1.0f, 1.0f);
        }
        return AudioClip::FromFloat("HeliRotor", 1, kRotorSampleRate, std::move(samples));
    }();
    return clip;
}

void DronePropellers::Awake() {
    if (AudioSource* sound = rotorSound.Get()) {
        if (!sound->clip()) sound->SetClip(RotorClip());
        sound->SetLoop(true);
        sound->SetPlayOnAwake(false);
    }
    Apply();
}

void DronePropellers::OnEnable() {
    StopCoroutine(m_windDown);
    m_windDown = {};
}

void DronePropellers::OnDisable() {
    // A routine keeps running on a disabled component, so the rotors can wind down
    // after the pilot has left. A hidden helicopter just stops.
    if (m_spin > 0.0f && gameObject()->activeInHierarchy()) {
        m_windDown = StartCoroutine(WindDown());
    } else {
        m_spin = 0.0f;
        Apply();
    }
}

void DronePropellers::Update() {
    // Comes before the early return, since a pause must also hold the sound of rotors at full
    // speed.
    HoldSoundWhilePaused();
    if (m_spin >= 1.0f) return;
    // A zero duration jumps to full speed instead of dividing by zero.
    m_spin = spinUpSeconds > 0.0f ? std::min(1.0f, m_spin + Time::deltaTime() / spinUpSeconds) : 1.0f;
    Apply();
}

Routine DronePropellers::WindDown() {
    while (m_spin > 0.0f) {
        co_await NextFrame{};
        // Update doesn't run while the component is disabled, so the pause check is repeated here.
        HoldSoundWhilePaused();
        m_spin = spinDownSeconds > 0.0f ? std::max(0.0f, m_spin - Time::deltaTime() / spinDownSeconds) : 0.0f;
        Apply();
    }
}

void DronePropellers::HoldSoundWhilePaused() {
    // The rotors stand still while the game is paused, so their sound holds too.
    AudioSource* sound = rotorSound.Get();
    if (!sound) return;
    const bool frozen = Time::timeScale() <= 0.0f;
    if (frozen && sound->isPlaying()) sound->Pause();
    if (!frozen && sound->isPaused()) sound->UnPause();
}

void DronePropellers::Apply() {
    // Ease in: the blades barely turn at first, then race.
    const float speed = m_spin * m_spin * (3.0f - 2.0f * m_spin);
    for (auto [rotor, full] :
         {std::pair{mainRotor.Get(), mainRotorSpeed}, std::pair{tailRotor.Get(), tailRotorSpeed}}) {
        if (!rotor) continue;
        // At spin 0.2 the eased speed is 0.04 * 2.6 = 0.104, so the main rotor turns at about 114
        // of its 1100 degrees per second.
        rotor->degreesPerSecond = full * speed;
        rotor->SetEnabled(m_spin > 0.0f);
    }
    AudioSource* sound = rotorSound.Get();
    if (!sound) return;
    if (m_spin <= 0.0f) {
        if (sound->isPlaying()) sound->Stop();
        return;
    }
    sound->SetVolume(kSoundVolume * speed);
    sound->SetPitch(0.45f + 0.55f * speed);
    // A paused sound is left to HoldSoundWhilePaused, which resumes it when time runs again.
    if (!sound->isPlaying() && !sound->isPaused() && sound->isActiveAndEnabled()) sound->Play();
}

}  // namespace qv
