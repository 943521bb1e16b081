/*
 * Tracks the enabled sources and listeners, moves sounds along in real time and turns what is
 * playing into a flat list of voices for a mixer. Components enter and leave the lists through Add
 * and Remove, and each carries its own mark of being listed, so a repeated call does nothing.
 * OnLateFrame advances the sources; ActiveVoices works out gain and pan afresh from the current
 * positions and changes no playback state.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {

AudioSystem& AudioSystem::Get() {
    // Never destroyed: sources that outlive static destruction may still leave the list.
    static AudioSystem* system = [] {
        auto* s = new AudioSystem();
        Engine::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

void AudioSystem::Add(AudioSource* source) {
    if (source->m_systemSlot >= 0) return;
    source->m_systemSlot = static_cast<int>(m_sources.size());
    m_sources.push_back(source);
}

// Removes without a search: the last source moves into the freed slot, so list order is not kept.
// Removing A from [A, B, C] leaves [C, B], and C's slot changes from 2 to 0.
void AudioSystem::Remove(AudioSource* source) {
    const int slot = source->m_systemSlot;
    if (slot < 0) return;
    source->m_systemSlot = -1;
    // A slot that does not lead back to this source must not evict the one listed there.
    if (static_cast<std::size_t>(slot) >= m_sources.size() || m_sources[static_cast<std::size_t>(slot)] != source)
        return;
    AudioSource* last = m_sources.back();
    m_sources[static_cast<std::size_t>(slot)] = last;
    if (last != source) last->m_systemSlot = slot;
    m_sources.pop_back();
}

void AudioSystem::Add(AudioListener* listener) {
    if (listener->m_registered) return;
    listener->m_registered = true;
    m_listeners.push_back(listener);
    // Rearms the warning, so it can be logged again if the list empties later.
    m_warnedNoListener = false;
}

void AudioSystem::Remove(AudioListener* listener) {
    if (!listener->m_registered) return;
    listener->m_registered = false;
    std::erase(m_listeners, listener);
}

// The floor on minDistance avoids 0 / 0, and maxDistance is raised because std::clamp needs
// ordered bounds. With limits 2 and 50, distance 8 gives 0.25 and distance 100 gives 2 / 50 =
// 0.04.
float AudioSystem::Attenuation(float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 0.001f);
    maxDistance = std::max(maxDistance, minDistance);
    const float d = std::clamp(distance, minDistance, maxDistance);
    return minDistance / d;
}

void AudioSystem::OnLateFrame(float /*dt*/) {
    const float real = Time::unscaledDeltaTime();
    const bool globalPause = AudioListener::pause();
    bool spatialPlaying = false;
    for (AudioSource* s : m_sources) {
        if (!globalPause || s->ignoreListenerPause()) s->Advance(real);
        spatialPlaying = spatialPlaying || (s->spatialBlend() > 0.0f && s->isPlaying());
    }
    if (spatialPlaying && m_listeners.empty() && !m_warnedNoListener) {
        m_warnedNoListener = true;
        Log::Warning(
            "sounds are playing but no audio listener is enabled; put one on the main camera "
            "(sounds are heard without distance until then)");
    }
}

std::vector<ActiveVoice> AudioSystem::ActiveVoices() const {
    std::vector<ActiveVoice> out;
    ActiveVoices(out);
    return out;
}

void AudioSystem::ActiveVoices(std::vector<ActiveVoice>& out) const {
    out.clear();
    const AudioListener* ear = listener();
    const Vector3 earPosition = ear ? ear->transform()->position() : Vector3::Zero();
    const Vector3 earRight = ear ? ear->transform()->right() : Vector3::Right();
    const float master = AudioListener::volume();
    const bool globalPause = AudioListener::pause();

    for (const AudioSource* s : m_sources) {
        // A muted source still reports its voices, at volume 0.
        float gain = s->mute() ? 0.0f : s->volume() * master;
        float pan = 0.0f;
        if (ear && s->spatialBlend() > 0.0f) {
            const Vector3 offset = s->transform()->position() - earPosition;
            const float distance = offset.Magnitude();
            const float spatial = Attenuation(distance, s->minDistance(), s->maxDistance());
            // With gain 0.4, spatial 0.25 and blend 0.5, the factor is 0.625 and the gain becomes
            // 0.25.
            gain *= Mathf::Lerp(1.0f, spatial, s->spatialBlend());
            // The sideways part of the unit direction: 1 directly right, 0 straight ahead. Too
            // close to have a direction, the sound stays centred, which also avoids dividing by
            // zero.
            if (distance > 1e-4f) pan = Vector3::Dot(offset / distance, earRight) * s->spatialBlend();
        }
        const bool paused = s->isPaused() || (globalPause && !s->ignoreListenerPause());
        auto add = [&](const AudioSource::Voice& v, bool loops) {
            out.push_back({v.clip, static_cast<float>(v.position), Mathf::Clamp01(gain * v.volumeScale), pan, loops,
                           s->pitch(), paused, v.id, s});
        };
        if (s->m_main) add(*s->m_main, s->loop());
        for (const AudioSource::Voice& v : s->m_oneShots) add(v, false);
    }
}

void AudioSystem::OnReset() {
    // Engine::Reset has already disabled every source and listener, which took each out of its list.
    m_sources.clear();
    m_listeners.clear();
    m_nextVoiceId = 1;
    m_warnedNoListener = false;
    AudioListener::ResetGlobals();
}

}  // namespace qv
