/*
 * Registers each listener with AudioSystem while it is enabled, and keeps volume and pause as
 * statics shared by all listeners.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/services/Log.h"

namespace qv {

float AudioListener::s_volume = 1.0f;
bool AudioListener::s_pause = false;

AudioListener::~AudioListener() {
    if (m_registered) AudioSystem::Get().Remove(this);
}

void AudioListener::SetVolume(float volume) {
    // Checked before the clamp, because std::clamp returns not-a-number unchanged and it would
    // then stay as the master volume.
    if (std::isnan(volume)) {
        Log::Warning("master volume is not a number; kept at " + std::to_string(s_volume));
        return;
    }
    s_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioListener::ResetGlobals() {
    s_volume = 1.0f;
    s_pause = false;
}

void AudioListener::OnEnable() { AudioSystem::Get().Add(this); }

void AudioListener::OnDisable() { AudioSystem::Get().Remove(this); }

}  // namespace qv
