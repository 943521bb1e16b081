#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace qv {

/// A sound emitter on an object. It keeps its playback state itself, so whether it
/// is playing and where it is in the clip are right with no sound device; the
/// desktop program's mixer follows AudioSystem::ActiveVoices().
///
/// A source has one main voice (Play, Stop, Pause, `time`, `loop`) and any number
/// of one-shots (PlayOneShot) that overlap it and each other, up to
/// kMaxOneShots (the oldest is dropped). Voices advance in real time times `pitch`
/// once per frame, after LateUpdate: sounds carry on while the game's time scale is
/// 0 (the pause menu, the freeze after a lost level), and slow motion does not bend
/// them unless the game sets the pitch. AudioListener::pause holds every source
/// that does not ignore it. A voice started during a frame first advances in the
/// next one, so a mixer that picks it up that frame starts it from its beginning.
///
/// Switching the object off or disabling the component stops everything it plays;
/// with `playOnAwake` the clip starts again each time it is switched back on.
class AudioSource : public Component {
public:
    /// One-shots one source keeps at once.
    static constexpr std::size_t kMaxOneShots = 32;

    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// A different clip stops the main voice (one-shots carry on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// 0..1.
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    /// Playback speed, 0..3 (0 holds the sound where it is).
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    /// The main voice starts over at its end instead of stopping.
    bool loop() const { return m_loop; }
    void SetLoop(bool on) { m_loop = on; }
    /// Silences the source without stopping it: voices still advance.
    bool mute() const { return m_mute; }
    void SetMute(bool on) { m_mute = on; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }
    /// 0 heard the same everywhere (music, UI), 1 fully placed in the world; between them a mix.
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);
    /// Metres within which a spatial sound is at full volume.
    float minDistance() const { return m_minDistance; }
    void SetMinDistance(float metres);
    /// Metres beyond which it gets no quieter (see AudioSystem).
    float maxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float metres);
    /// Keeps playing while AudioListener::pause is set (pause-menu sounds).
    bool ignoreListenerPause() const { return m_ignoreListenerPause; }
    void SetIgnoreListenerPause(bool on) { m_ignoreListenerPause = on; }

    /// Starts the clip on the main voice from the beginning (or from a position set
    /// with SetTime while stopped). Refused (logged) with no clip or while the
    /// source is disabled or its object is off.
    void Play();
    /// Plays `clip` once over whatever else this source plays, at `volumeScale`
    /// times the source's volume. Refused (logged) like Play.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// Stops the main voice and every one-shot.
    void Stop();
    /// Holds every voice where it is.
    void Pause();
    void UnPause();
    /// True while any voice plays and the source is not paused (AudioListener::pause
    /// does not change it).
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    /// Seconds into the clip of the main voice (where the next Play starts while stopped).
    float time() const;
    /// Clamped to the clip; moves the main voice, or sets where the next Play starts.
    void SetTime(float seconds);

    /// Moves every voice on by `realSeconds` (AudioSystem calls this each frame).
    void Advance(float realSeconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0.0;
        float volumeScale = 1.0f;
        std::uint64_t id = 0;
        std::uint64_t startFrame = 0;
    };

    bool CanPlay(const char* what, const std::shared_ptr<AudioClip>& clip) const;
    Voice StartVoice(std::shared_ptr<AudioClip> clip, double position, float volumeScale) const;
    /// False when the voice came to its end.
    bool AdvanceVoice(Voice& voice, double seconds, bool loops) const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    bool m_ignoreListenerPause = false;

    std::optional<Voice> m_main;
    std::vector<Voice> m_oneShots;
    bool m_paused = false;
    double m_startAt = 0.0;
    int m_systemSlot = -1;
};

}  // namespace qv
