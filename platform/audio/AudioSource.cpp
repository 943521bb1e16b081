/*
 * Keeps the playback state of one sound source: an optional main voice, a list of one-shots and a
 * pause flag that holds them all. Starting a voice stamps it with an id and the current frame, and
 * Advance later moves it by real time and drops it at its end. While no main voice exists, the
 * start position is kept apart, and the next Play uses it up. Enabling registers the source with
 * AudioSystem, and disabling stops everything before it is removed.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

float ClampSetting(float value, float lo, float hi, float keep, const AudioSource& s, const char* what) {
    // std::clamp would pass not-a-number through, so the old value is kept instead.
    if (std::isnan(value)) {
        Log::Warning("sound source '" + s.name() + "': " + what + " is not a number; kept at " + std::to_string(keep));
        return keep;
    }
    return std::clamp(value, lo, hi);
}

}  // namespace

AudioSource::~AudioSource() {
    if (m_systemSlot >= 0) AudioSystem::Get().Remove(this);
}

// Setting the same clip again changes nothing, so it does not interrupt playback. A different one
// also clears the start position, which was measured in the old clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    m_clip = std::move(clip);
    m_main.reset();
    m_startAt = 0.0;
}

void AudioSource::SetVolume(float volume) { m_volume = ClampSetting(volume, 0.0f, 1.0f, m_volume, *this, "volume"); }

void AudioSource::SetPitch(float pitch) { m_pitch = ClampSetting(pitch, 0.0f, 3.0f, m_pitch, *this, "pitch"); }

void AudioSource::SetSpatialBlend(float blend) {
    m_spatialBlend = ClampSetting(blend, 0.0f, 1.0f, m_spatialBlend, *this, "spatial blend");
}

void AudioSource::SetMinDistance(float metres) {
    m_minDistance = ClampSetting(metres, 0.0f, 1e6f, m_minDistance, *this, "min distance");
    // Keeps max at or above min. Raising min to 600 with max at 500 moves max to 600 as well.
    m_maxDistance = std::max(m_maxDistance, m_minDistance);
}

void AudioSource::SetMaxDistance(float metres) {
    m_maxDistance = std::max(ClampSetting(metres, 0.0f, 1e6f, m_maxDistance, *this, "max distance"), m_minDistance);
}

bool AudioSource::CanPlay(const char* what, const std::shared_ptr<AudioClip>& clip) const {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string(what) + " on sound source '" + name() +
                     "' ignored: it is disabled or its object is off; switch it on first");
        return false;
    }
    if (!clip) {
        Log::Warning(std::string(what) + " on sound source '" + name() + "' ignored: no clip; assign one first");
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<AudioClip> clip, double position, float volumeScale) const {
    return {std::move(clip), position, volumeScale, AudioSystem::Get().NextVoiceId(), Time::frameCount()};
}

void AudioSource::Play() {
    if (!CanPlay("Play", m_clip)) return;
    // A main voice that exists, even a paused one, restarts from 0; the stored position counts
    // only when there is none.
    const double from = m_main ? 0.0 : m_startAt;
    m_main = StartVoice(m_clip, from, 1.0f);
    m_startAt = 0.0;
    // The pause flag covers the whole source, so one-shots that were held move on again too.
    m_paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip)) return;
    if (m_oneShots.size() >= kMaxOneShots) m_oneShots.erase(m_oneShots.begin());
    // Negative scales become silence, but values above 1 are kept.
    const float scale = std::isnan(volumeScale) ? 1.0f : std::max(volumeScale, 0.0f);
    m_oneShots.push_back(StartVoice(std::move(clip), 0.0, scale));
}

void AudioSource::Stop() {
    m_main.reset();
    m_oneShots.clear();
    m_paused = false;
    m_startAt = 0.0;
}

void AudioSource::Pause() {
    // With no voice there is nothing to hold, and the flag stays clear.
    if (m_main || !m_oneShots.empty()) m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

bool AudioSource::isPlaying() const { return !m_paused && (m_main || !m_oneShots.empty()); }

float AudioSource::time() const { return static_cast<float>(m_main ? m_main->position : m_startAt); }

void AudioSource::SetTime(float seconds) {
    // An existing main voice is measured against its own clip; with no clip at all the length is 0
    // and so is the position.
    const std::shared_ptr<AudioClip>& c = m_main ? m_main->clip : m_clip;
    const double length = c ? c->length() : 0.0;
    const double t = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
    if (m_main) {
        m_main->position = t;
    } else {
        m_startAt = t;
    }
}

bool AudioSource::AdvanceVoice(Voice& voice, double seconds, bool loops) const {
    // A voice started this frame keeps its start for the mixer to pick up.
    if (voice.startFrame == Time::frameCount()) return true;
    const double length = voice.clip->length();
    voice.position += seconds;
    if (voice.position < length) return true;
    // A clip of zero length ends even when looping, since fmod by 0 gives not-a-number.
    if (!loops || length <= 0.0) return false;
    // Keeps the overshoot so that loops stay in time: in a 2 s clip, 2.2 becomes 0.2. fmod also
    // copes with a step longer than several loops.
    voice.position = std::fmod(voice.position, length);
    return true;
}

void AudioSource::Advance(float realSeconds) {
    // Written as a negated comparison so that not-a-number is turned away along with zero and
    // negative steps.
    if (m_paused || !(realSeconds > 0.0f)) return;
    const double step = static_cast<double>(realSeconds) * m_pitch;
    if (m_main && !AdvanceVoice(*m_main, step, m_loop)) m_main.reset();
    std::erase_if(m_oneShots, [&](Voice& v) { return !AdvanceVoice(v, step, false); });
}

void AudioSource::OnEnable() {
    AudioSystem::Get().Add(this);
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    AudioSystem::Get().Remove(this);
}

}  // namespace qv
