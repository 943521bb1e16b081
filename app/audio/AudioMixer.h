#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace qv {

/// Plays what AudioSystem reports through SDL_mixer: one mixer channel per voice,
/// started when the voice appears and halted when it goes, with its volume, pan and
/// pause followed every frame. Each clip becomes a 16-bit stereo chunk at the
/// device's rate once per playback speed (pitch is baked into the chunk when the
/// voice starts; later pitch changes keep the running chunk). With no sound device
/// the game plays on in silence.
class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Opens the device; false (logged once) when there is none, and the mixer stays silent.
    bool Open();
    /// Once a frame after the engine ticked.
    void Update();
    /// Silences everything while the window is in the background (the game is held too).
    void SetSuspended(bool suspended);
    bool open() const { return m_open; }
    /// Voices with a channel right now (for the debug overlay).
    std::size_t playingVoices() const { return m_voices.size(); }

private:
    struct CachedChunk {
        std::weak_ptr<AudioClip> clip;
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    struct Playing {
        int channel = -1;
        bool paused = false;
        bool seen = false;
        /// Given a channel once (or refused for good); a one-shot that ended is not restarted.
        bool started = false;
    };

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch, bool loop);
    void Start(const ActiveVoice& voice);
    void Follow(const ActiveVoice& voice, Playing& playing);
    void FreeUnusedChunks();

    bool m_open = false;
    int m_rate = 44100;
    int m_channels = 32;
    /// Clip address, baked pitch in hundredths, whether it loops.
    using ChunkKey = std::tuple<const AudioClip*, int, bool>;
    std::map<ChunkKey, std::unique_ptr<CachedChunk>> m_chunks;
    std::unordered_map<std::uint64_t, Playing> m_voices;
    std::vector<ActiveVoice> m_active;
    std::uint64_t m_frame = 0;
    bool m_warnedFull = false;
};

}  // namespace qv
