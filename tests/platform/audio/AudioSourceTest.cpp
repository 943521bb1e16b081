/*
 * Exercises AudioSource playback by running the engine frame by frame with no sound device, then
 * comparing the source's own state with the voices AudioSystem reports. The fixture builds a
 * one-second tone and a listener for each test, and sources made from them are driven through
 * Play, Pause, Stop and activation. Time advances only when a test runs frames, so expected
 * positions follow from simple sums against the one-second clip. Voice volume, pan and pause flags
 * are read from AudioSystem, since that is where listener, distance and mute settings have been
 * combined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

/// Starts its source from Update, the way game code does, once.
class PlayInUpdate : public Component {
public:
    // Must be set before the next frame runs, since Update uses it without a null check.
    AudioSource* source = nullptr;
    bool played = false;
    void Update() override {
        if (played) return;
        played = true;
        source->Play();
    }
};

class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Exactly one second long, so elapsed seconds at pitch 1 equal the clip position and any
        // total above 1.0 passes the end.
        m_oneSecond = ClipSynth::Tone("beep", 440.0f, 1.0f);
        auto* ears = GameObject::Create("Main Camera");
        ears->SetTag("MainCamera");
        // Kept so the spatial test can move the listener and later disable it.
        m_listener = ears->AddComponent<AudioListener>();
    }
    // A component added to a live object wakes inside AddComponent, so both settings here land
    // after that wake. Tests start the sound by calling Play or by switching the object off and
    // on.
    AudioSource* MakeSource(const std::string& name, bool playOnAwake = false) {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(m_oneSecond);
        return s;
    }
    // Returns copies taken at the moment of the call, in the order AudioSystem lists them. Call it
    // again after each change, because an earlier result does not follow the voice.
    static std::vector<ActiveVoice> VoicesOf(const AudioSource* s) {
        std::vector<ActiveVoice> out;
        for (const ActiveVoice& v : AudioSystem::Get().ActiveVoices()) {
            if (v.source == s) out.push_back(v);
        }
        return out;
    }

    std::shared_ptr<AudioClip> m_oneSecond;
    AudioListener* m_listener = nullptr;
};

TEST_F(AudioSourceTest, StopsAtTheEndOfItsClipWithNoDevice) {
    AudioSource* s = MakeSource("Voice");
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    ASSERT_EQ(VoicesOf(s).size(), 1u);
    EXPECT_FLOAT_EQ(VoicesOf(s)[0].position, 0.0f) << "a voice started this frame is reported from its start";
    Seconds(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    // Together with the 0.5 s above this makes 1.02 s, just past the end of the clip. Reaching the
    // end also rewinds the position to 0.
    Seconds(0.52);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(VoicesOf(s).empty());

    // Started during a frame, a voice first advances in the next one.
    auto* starter = s->gameObject()->AddComponent<PlayInUpdate>();
    // Play has to come from inside a frame here: called between frames, as above, the voice
    // already advances in the very next frame.
    starter->source = s;
    Frames(1);
    ASSERT_TRUE(starter->played);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << "not moved in the frame it started";
    Frames(1);
    EXPECT_NEAR(s->time(), 1.0f / 60.0f, 1e-5f) << "it first advances in the frame after Play";
}

TEST_F(AudioSourceTest, LoopingKeepsOneVoicePlaying) {
    AudioSource* s = MakeSource("Arena");
    s->SetLoop(true);
    s->Play();
    // The id separates a voice that wraps round from one that ended and was replaced by a new one.
    const auto id = VoicesOf(s)[0].id;
    // Two full rounds of the one-second clip plus half of a third, hence the position near 0.5.
    Seconds(2.5);
    ASSERT_TRUE(s->isPlaying());
    ASSERT_EQ(VoicesOf(s).size(), 1u);
    EXPECT_EQ(VoicesOf(s)[0].id, id) << "the same voice goes round";
    EXPECT_TRUE(VoicesOf(s)[0].loop);
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);

    s->SetLoop(false);
    // The voice stands at 0.5, so 0.6 s more carries it to 1.1, past the end it no longer wraps
    // at.
    Seconds(0.6);
    EXPECT_FALSE(s->isPlaying()) << "turning loop off lets it end";
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainVoice) {
    AudioSource* s = MakeSource("Hero");
    auto swing = ClipSynth::Sweep("swing", 300, 900, 0.4f);
    s->Play();
    s->PlayOneShot(swing, 1.0f);
    // Six frames are 0.1 s, which gives the first swing a measurable lead over the second.
    Frames(6);
    s->PlayOneShot(swing, 0.5f);
    auto voices = VoicesOf(s);
    // The main voice comes first, then the one-shots in the order they were started, so indexes 1
    // and 2 are the two swings.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_NE(voices[1].id, voices[2].id);
    EXPECT_GT(voices[1].position, voices[2].position);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.5f);

    // The first swing has now run 0.1 + 0.35 = 0.45 s and is past its 0.4 s length. The second is
    // at 0.35 s and the main voice at 0.45 s of 1 s, so two voices remain.
    Seconds(0.35);
    EXPECT_EQ(VoicesOf(s).size(), 2u) << "the first one-shot ended, the second goes on";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(VoicesOf(s).empty()) << "Stop silences one-shots too";

    // The voice-over waits while a one-shot plays: isPlaying covers one-shots.
    s->PlayOneShot(swing);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.45);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndPlayOnAwakeStartsOnActivation) {
    AudioSource* music = MakeSource("TitleMusic");
    // Switched off before play on awake is set, so the later activation is the only thing that can
    // start the sound.
    music->gameObject()->SetActive(false);
    music->SetPlayOnAwake(true);
    music->SetLoop(true);
    EXPECT_FALSE(music->isPlaying());

    music->gameObject()->SetActive(true);
    EXPECT_TRUE(music->isPlaying()) << "starts when its object is switched on";
    // Well short of the clip's end, and the source loops, so the silence checked next can only
    // come from the deactivation.
    Seconds(0.3);
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying()) << "stops when its object is switched off";
    EXPECT_TRUE(VoicesOf(music).empty());
    music->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(music->time(), 0.0f) << "and starts over when switched on again";

    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying()) << "disabling the component stops it as well";
    // Emptying the kept log first ties the name found below to this refused Play and not to an
    // earlier message.
    Log::ClearKept();
    music->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Log::Contains("TitleMusic"));

    AudioSource* quiet = MakeSource("Horn");
    // The same off and on cycle that started the music, now with play on awake left false.
    quiet->gameObject()->SetActive(false);
    quiet->gameObject()->SetActive(true);
    EXPECT_FALSE(quiet->isPlaying()) << "no play on awake, no sound";
    quiet->SetClip(nullptr);
    quiet->Play();
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, RealTimePitchPauseAndListenerPause) {
    AudioSource* s = MakeSource("Menu");
    Time::SetTimeScale(0.0f);
    s->Play();
    // Longer than the clip in real time, while game time has not moved at all.
    Seconds(1.05);
    EXPECT_FALSE(s->isPlaying()) << "sounds run on real time, so a frozen game still ends them";

    Time::SetTimeScale(1.0f);
    s->SetPitch(2.0f);
    s->Play();
    // At pitch 2 the one-second clip lasts 0.5 s, so 0.55 s is enough to end it.
    Seconds(0.55);
    EXPECT_FALSE(s->isPlaying()) << "twice the pitch, half the length";

    s->SetPitch(1.0f);
    s->Play();
    Frames(10);
    s->Pause();
    // About 10/60 = 0.167 s. A paused source keeps its voice, flagged as paused, yet reports that
    // it is not playing.
    const float held = s->time();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(VoicesOf(s)[0].paused);
    // Twice the clip's length, so a voice that still moved would have ended or changed position.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(s->time(), held);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    AudioSource* click = MakeSource("PauseMenuClick");
    click->SetIgnoreListenerPause(true);
    click->Play();
    AudioListener::SetPause(true);
    // Unlike Pause on the source, the static listener pause leaves isPlaying true and shows only
    // in the voice's paused flag and its halted position.
    const float before = s->time();
    Frames(10);
    EXPECT_FLOAT_EQ(s->time(), before) << "the listener pause holds the game's sounds";
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(VoicesOf(s)[0].paused);
    // Ten frames move the click to about 0.167 s, clear of the 0.1 s bound.
    EXPECT_GT(click->time(), 0.1f) << "but not those that ignore it";
    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_GT(s->time(), before);
}

TEST_F(AudioSourceTest, SpatialVolumeFallsWithDistanceFromTheListener) {
    // With the listener at the origin, the z given to the car below is its distance.
    m_listener->transform()->SetPosition({0, 0, 0});
    AudioSource* car = MakeSource("Car");
    car->SetLoop(true);
    car->SetSpatialBlend(1.0f);
    car->SetMinDistance(2.0f);
    car->SetMaxDistance(40.0f);
    car->SetVolume(0.8f);
    car->Play();

    struct Case {
        float distance;
        float gain;
    };
    // Gain is min distance over distance, with the distance held between min and max. At 4 m it is
    // 2/4 = 0.5 and at 8 m 2/8 = 0.25. Inside 2 m it stays 1, and beyond 40 m it stays at 2/40 =
    // 0.05 instead of fading to silence.
    const Case cases[] = {{0.0f, 1.0f}, {2.0f, 1.0f}, {4.0f, 0.5f}, {8.0f, 0.25f}, {40.0f, 0.05f}, {400.0f, 0.05f}};
    // Starts above any possible volume, so the first case passes the check that volume never rises
    // with distance.
    float last = 2.0f;
    for (const Case& c : cases) {
        car->transform()->SetPosition({0, 0, c.distance});
        // No frame runs between the move and this read: the reported volume follows the current
        // positions.
        const float v = VoicesOf(car)[0].volume;
        EXPECT_NEAR(v, 0.8f * c.gain, 1e-5f) << c.distance << " m";
        EXPECT_LE(v, last);
        last = v;
    }

    car->transform()->SetPosition({8, 0, 0});
    EXPECT_GT(VoicesOf(car)[0].pan, 0.9f) << "to the listener's right";
    car->SetSpatialBlend(0.5f);
    // The blend weighs a flat gain of 1 against the distance gain of 0.25 at 8 m: 0.8 * (0.5 +
    // 0.125) = 0.5.
    EXPECT_NEAR(VoicesOf(car)[0].volume, 0.8f * (0.5f + 0.5f * 0.25f), 1e-5f) << "half placed, half flat";
    car->SetSpatialBlend(0.0f);
    EXPECT_FLOAT_EQ(VoicesOf(car)[0].volume, 0.8f) << "a flat sound ignores distance";

    // The master volume multiplies the source's own, 0.5 * 0.8 = 0.4. Muting gives 0 without
    // losing the stored volume, as the unmuted value shows.
    AudioListener::SetVolume(0.5f);
    car->SetMute(true);
    EXPECT_FLOAT_EQ(VoicesOf(car)[0].volume, 0.0f);
    car->SetMute(false);
    EXPECT_FLOAT_EQ(VoicesOf(car)[0].volume, 0.4f) << "the master volume scales everything";

    m_listener->SetEnabled(false);
    // Fully spatial at 8 m, a working listener would give 0.4 * 0.25 = 0.1. Reading 0.4 shows the
    // distance gain was dropped while the master volume still applies.
    car->SetSpatialBlend(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(VoicesOf(car)[0].volume, 0.4f) << "with no listener, heard without distance";
    EXPECT_TRUE(Log::Contains("no audio listener"));
}

TEST_F(AudioSourceTest, SettingsAreClampedAndTimeSeeks) {
    AudioSource* s = MakeSource("Seek");
    s->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    s->SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 0.0f);
    // Comparisons with NaN are false, so a clamp made of plain comparisons could let it through
    // into the playback position.
    s->SetPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(s->pitch(), 0.0f);
    s->SetMaxDistance(0.5f);
    EXPECT_FLOAT_EQ(s->maxDistance(), s->minDistance()) << "max never below min";

    // Back to normal speed, as the clamps above left the pitch at 0.
    s->SetPitch(1.0f);
    s->SetTime(0.75f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.75f) << "a position set while stopped is where Play starts";
    // From 0.75 this reaches 1.05, past the end, which would not happen had Play started from 0.
    Seconds(0.3);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    // Seeking beyond the clip while it plays lands on its end at 1.0; the value does not wrap.
    s->SetTime(5.0f);
    EXPECT_FLOAT_EQ(s->time(), 1.0f) << "clamped to the clip";

    auto other = ClipSynth::Click("tick");
    s->Play();
    s->SetClip(other);
    EXPECT_FALSE(s->isPlaying()) << "a new clip stops the old one";
}

}  // namespace
}  // namespace qv::test
