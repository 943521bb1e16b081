/*
 * Plays the game's active voices on SDL_mixer channels and brings the two into step at each
 * Update. Voices are matched by id: a new one goes through Start, which gets converted samples
 * from ChunkFor and takes a channel; one already playing goes through Follow; one that has
 * vanished is halted. Converted samples are cached by clip, pitch and loop, and freed some time
 * after the clip is gone. Until Open succeeds, Update does nothing and the game runs silently.
 */
#include "app/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/assets/PcmConvert.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr int kMaxChannels = 128;
constexpr int kFreeEveryFrames = 300;

// Clamping comes before the scaling, so a side above 1 gives 255 and cannot wrap round in the
// byte.
Uint8 PanLevel(float side) { return static_cast<Uint8>(std::lround(std::clamp(side, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Channels stop before their chunks are freed, and the chunks go before the device closes. If Open
// failed there is nothing to undo here, because it cleans up after itself.
AudioMixer::~AudioMixer() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : m_chunks) Mix_FreeChunk(cached->chunk);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: the audio system did not start (") + SDL_GetError() + ")");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: no audio device opened (") + Mix_GetError() + "); playing on in silence");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may settle on something other than what was asked. Another rate is fine, as clips
    // are converted to it, but the samples are written as 16-bit stereo only.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS || channels != 2) {
        Log::Warning("no sound: the audio device does not take 16-bit stereo; playing on in silence");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_rate = frequency;
    m_channels = Mix_AllocateChannels(m_channels);
    m_open = true;
    return true;
}

Mix_Chunk* AudioMixer::ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch, bool loop) {
    // Rounding lets nearly equal pitches share a chunk: a safe pitch of 1.004 becomes 100, the
    // same as 1.0. The conversion below uses the rounded value too, so the samples match their
    // key.
    const int hundredths = static_cast<int>(std::lround(PcmConvert::SafePitch(pitch) * 100.0f));
    const ChunkKey key{clip.get(), hundredths, loop};
    // The lookup inserts an empty entry when there is none. Each failure below has to erase it
    // again, or the cleanup loops would follow a null pointer.
    std::unique_ptr<CachedChunk>& cached = m_chunks[key];
    // A new clip can land at the address of one that went away: the weak pointer tells them apart.
    if (cached && cached->clip.lock() == clip) return cached->chunk;
    // Freeing the chunk also stops channels still playing it, so it must happen before the samples
    // it points to are replaced.
    if (cached) Mix_FreeChunk(cached->chunk);
    cached = std::make_unique<CachedChunk>();
    cached->clip = clip;
    cached->samples = PcmConvert::ToStereoS16(*clip, m_rate, static_cast<float>(hundredths) / 100.0f, loop);
    if (cached->samples.empty()) {
        m_chunks.erase(key);
        return nullptr;
    }
    // The mixer does not copy these samples; the cache entry owns them and must leave them
    // unchanged for as long as the chunk exists.
    cached->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(cached->samples.data()),
                                      static_cast<Uint32>(cached->samples.size() * sizeof(std::int16_t)));
    if (!cached->chunk) {
        Log::Warning("sound " + clip->name() + " can't be played: " + Mix_GetError());
        m_chunks.erase(key);
        return nullptr;
    }
    return cached->chunk;
}

// May run several times for one voice: Update calls it again each frame while the voice is held
// and has not started.
void AudioMixer::Start(const ActiveVoice& voice) {
    Playing& playing = m_voices[voice.id];
    playing.seen = true;
    // A held voice (paused, or pitch 0) waits for its channel until it moves.
    if (voice.paused || voice.pitch <= 0.0f) return;
    // Set before the attempts below, so a voice without a chunk or a free channel is not tried
    // again every frame.
    playing.started = true;
    Mix_Chunk* chunk = voice.clip ? ChunkFor(voice.clip, voice.pitch, voice.loop) : nullptr;
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 && m_channels < kMaxChannels) {
        // The pool doubles up to the limit: 48 channels would become 96, then 128.
        m_channels = Mix_AllocateChannels(std::min(m_channels * 2, kMaxChannels));
        channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    }
    if (channel < 0) {
        if (!m_warnedFull) Log::Warning("too many sounds at once: some are not heard");
        m_warnedFull = true;
        return;
    }
    // A channel that finished on its own may be handed out again: its old voice loses it.
    for (auto& [id, other] : m_voices) {
        // Otherwise the finished voice would go on setting the volume of the new sound, or halt it
        // when it vanishes.
        if (id != voice.id && other.channel == channel) other.channel = -1;
    }
    playing.channel = channel;
    Follow(voice, playing);
}

void AudioMixer::Follow(const ActiveVoice& voice, Playing& playing) {
    const int channel = playing.channel;
    // The mixer's full volume is 128, so a voice at 0.5 gets 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Balance, not constant power: a centred sound keeps its full level on both sides.
    const float pan = std::clamp(voice.pan, -1.0f, 1.0f);
    // A pan of 0.5 gives 128 on the left and 255 on the right; only the side turned away from gets
    // quieter.
    Mix_SetPanning(channel, PanLevel(1.0f - pan), PanLevel(1.0f + pan));
    const bool hold = voice.paused || voice.pitch <= 0.0f;
    // The stored state makes pause and resume calls happen only on a change.
    if (hold && !playing.paused) Mix_Pause(channel);
    if (!hold && playing.paused) Mix_Resume(channel);
    playing.paused = hold;
}

void AudioMixer::Update() {
    if (!m_open) return;
    AudioSystem::Get().ActiveVoices(m_active);
    // Voices still unmarked after the next loop are no longer active and are removed in the last
    // one.
    for (auto& [id, playing] : m_voices) playing.seen = false;
    for (const ActiveVoice& voice : m_active) {
        auto it = m_voices.find(voice.id);
        if (it == m_voices.end()) {
            Start(voice);
            continue;
        }
        Playing& playing = it->second;
        playing.seen = true;
        if (!playing.started) {
            Start(voice);
        } else if (playing.channel >= 0) {
            Follow(voice, playing);
        }
    }
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
        it = m_voices.erase(it);
    }
    if (++m_frame % kFreeEveryFrames == 0) FreeUnusedChunks();
}

void AudioMixer::SetSuspended(bool suspended) {
    // This mutes the whole mix without pausing it: channels keep advancing, and each keeps its own
    // volume for the return.
    if (m_open) Mix_MasterVolume(suspended ? 0 : MIX_MAX_VOLUME);
}

void AudioMixer::FreeUnusedChunks() {
    // A clip nobody holds any more plays on no channel: its chunk can go.
    for (auto it = m_chunks.begin(); it != m_chunks.end();) {
        if (it->second->clip.expired()) {
            // The chunk goes first, since erasing the entry also releases the samples it points
            // to.
            Mix_FreeChunk(it->second->chunk);
            it = m_chunks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qv
