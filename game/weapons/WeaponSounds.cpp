/*
 * Mixes each of the four gun sounds from two synthesised layers on the first call and keeps the
 * result in a function-local static. C++ runs that initialiser once, even with several threads
 * calling. Later calls return the same clip, so a change made through one pointer reaches everyone
 * who holds it.
 */
#include "game/weapons/WeaponSounds.h"

#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"

namespace qv {

std::shared_ptr<AudioClip> WeaponSounds::PistolShot() {
    static const auto clip =
        ClipSynth::Mix("PistolShot", {ClipSynth::NoiseBurst("PistolCrack", 0.18f, 0.7f, 0.001f, 0.3f, 61),
                                      ClipSynth::Sweep("PistolBody", 220.0f, 70.0f, 0.12f, 0.4f, 0.2f, 62)});
    return clip;
}

std::shared_ptr<AudioClip> WeaponSounds::RifleShot() {
    static const auto clip =
        ClipSynth::Mix("RifleShot", {ClipSynth::NoiseBurst("RifleCrack", 0.14f, 0.75f, 0.0005f, 0.15f, 71),
                                     ClipSynth::Sweep("RifleBody", 320.0f, 90.0f, 0.1f, 0.35f, 0.3f, 72)});
    return clip;
}

std::shared_ptr<AudioClip> WeaponSounds::RocketLaunch() {
    // Both layers are sweeps here, where the other three sounds pair a noise burst with a sweep.
    static const auto clip =
        ClipSynth::Mix("RocketLaunch", {ClipSynth::Sweep("RocketRush", 900.0f, 200.0f, 0.7f, 0.45f, 0.8f, 81),
                                        ClipSynth::Sweep("RocketThump", 90.0f, 40.0f, 0.3f, 0.5f, 0.1f, 82)});
    return clip;
}

std::shared_ptr<AudioClip> WeaponSounds::ShooterShot() {
    static const auto clip =
        ClipSynth::Mix("ShooterShot", {ClipSynth::NoiseBurst("ShooterCrack", 0.2f, 0.6f, 0.001f, 0.55f, 91),
                                       ClipSynth::Sweep("ShooterBody", 180.0f, 60.0f, 0.15f, 0.4f, 0.2f, 92)});
    return clip;
}

}  // namespace qv
