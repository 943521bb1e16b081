/*
 * Mixes the menu click from a tick and a short sine blip on the first call; later calls return the
 * same clip.
 */
#include "game/assets/MenuSounds.h"

#include "platform/audio/ClipSynth.h"

namespace qv {

std::shared_ptr<AudioClip> MenuSounds::ButtonClick() {
    static const auto clip = ClipSynth::Mix(
        "MenuClick", {ClipSynth::Click("MenuClickTick", 0.35f, 1600.0f),
                      ClipSynth::Tone("MenuClickBlip", 1175.0f, 0.06f, 0.25f, ClipSynth::Wave::Sine, {0.002f, 0.05f})});
    return clip;
}

}  // namespace qv
