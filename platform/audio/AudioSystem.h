#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace qv {

class AudioSource;
class AudioListener;

/// One sound being played, as a mixer needs it. `id` stays the same for the life
/// of a voice (a looping voice keeps it across its loops); a restarted clip gets a
/// new id, so a mixer starts a fresh channel for it.
struct ActiveVoice {
    std::shared_ptr<AudioClip> clip;
    /// Seconds into the clip.
    float position = 0.0f;
    /// 0..1 after the source's volume and mute, the master volume and distance.
    float volume = 1.0f;
    /// -1 left .. 1 right, from where the source is around the listener.
    float pan = 0.0f;
    bool loop = false;
    float pitch = 1.0f;
    /// Held by Pause or AudioListener::pause: keep the channel, make no sound.
    bool paused = false;
    std::uint64_t id = 0;
    const AudioSource* source = nullptr;
};

/// Advances every enabled AudioSource once per frame, after LateUpdate, by the
/// frame's real time (see AudioSource for why not game time), and reports what is
/// playing for the desktop program's mixer.
///
/// Distance: a spatial sound is at full volume within minDistance of the listener
/// and falls off as minDistance / distance beyond it (about 6 dB quieter each time
/// the distance doubles, the logarithmic curve of most engines), down to its level
/// at maxDistance; farther away it gets no quieter. spatialBlend mixes that with
/// the unattenuated level. With no enabled listener, sounds are heard unattenuated
/// (a warning is logged once).
class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Get();

    std::vector<ActiveVoice> ActiveVoices() const;
    /// The same into a vector the caller keeps (no allocation once it is big enough).
    void ActiveVoices(std::vector<ActiveVoice>& out) const;

    /// Distance gain 0..1 of a fully spatial sound (the curve described above).
    static float Attenuation(float distance, float minDistance, float maxDistance);

    /// The listener in use: the first enabled one, or null.
    AudioListener* listener() const { return m_listeners.empty() ? nullptr : m_listeners.front(); }
    std::size_t sourceCount() const { return m_sources.size(); }
    /// A new voice id; ids start at 1 after every reset.
    std::uint64_t NextVoiceId() { return m_nextVoiceId++; }

    // Called by the components themselves on enable and disable.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Add(AudioListener* listener);
    void Remove(AudioListener* listener);

    int Order() const override { return 100; }
    void OnLateFrame(float dt) override;
    void OnReset() override;

private:
    AudioSystem() = default;

    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
    std::uint64_t m_nextVoiceId = 1;
    bool m_warnedNoListener = false;
};

}  // namespace qv
