/*
 * Checks generated sounds by reading their samples back, without playing anything. One
 * table-driven test holds every generator in it to the same rules on format, length, loudness and
 * silent ends, while the others cover pitch, repeatable noise, clamping of bad arguments, and
 * joining clips. Loudness checks go through a shared peak helper, and the joining test uses tiny
 * handmade clips so each output sample can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/ClipSynth.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// Takes absolute values, so negative swings count as much as positive ones. A clip without samples
// gives 0.
float Peak(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.floatData()) p = std::max(p, std::fabs(s));
    return p;
}

TEST(AudioClipSynth, EverySoundIsQuietAtBothEndsAndWithinItsVolume) {
    struct Case {
        const char* name;
        // A callable with no parameters lets generators with different signatures share one table
        // and one loop.
        std::function<std::shared_ptr<AudioClip>()> make;
        float seconds;
        float volume;
    };
    // The last two columns repeat what each generator was asked for. The click is given only a
    // volume, so its 0.025 s is the generator's own length.
    const Case cases[] = {
        {"tone", [] { return ClipSynth::Tone("t", 440, 0.3f, 0.6f, ClipSynth::Wave::Square); }, 0.3f, 0.6f},
        {"noise", [] { return ClipSynth::NoiseBurst("n", 0.2f, 0.7f); }, 0.2f, 0.7f},
        {"sweep", [] { return ClipSynth::Sweep("s", 200, 1200, 0.5f, 0.5f, 0.5f); }, 0.5f, 0.5f},
        {"click", [] { return ClipSynth::Click("c", 0.4f); }, 0.025f, 0.4f},
        {"chords",
         [] {
             // Two chords of 0.5 s each, which is why the row expects 1.0 s.
             return ClipSynth::ChordLoop("m", {{261.6f, 329.6f, 392.0f}, {220.0f, 261.6f}}, 0.5f, 0.3f);
         },
         1.0f, 0.3f},
    };
    for (const Case& c : cases) {
        const auto clip = c.make();
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), ClipSynth::kSampleRate);
        // The tolerance is one sample period, since a length can only be a whole number of
        // samples.
        EXPECT_NEAR(clip->length(), c.seconds, 1.0f / ClipSynth::kSampleRate) << c.name;
        EXPECT_LE(Peak(*clip), c.volume + 1e-6f) << c.name;
        // The upper bound alone would accept pure silence, so at least a fifth of the asked volume
        // must be reached, 0.12 for the 0.6 tone.
        EXPECT_GT(Peak(*clip), c.volume * 0.2f) << c.name << " is nearly silent";
        // A jump between silence and a loud sample is heard as a click. The square wave is the
        // hardest case, as without a fade it would sit at full level from the start.
        EXPECT_LT(std::fabs(clip->Sample(0)), 0.01f) << c.name << " starts with a click";
        EXPECT_LT(std::fabs(clip->Sample(clip->samples() - 1)), 0.01f) << c.name << " ends with a click";
    }
}

TEST(AudioClipSynth, ToneHasItsFrequencyAndNoiseFollowsItsSeed) {
    const auto tone = ClipSynth::Tone("a440", 440.0f, 1.0f);
    int crossings = 0;
    for (int i = 1; i < tone->samples(); ++i) {
        // Zero counts as non-negative, so a rise through an exact zero sample is counted once, not
        // twice.
        if ((tone->Sample(i - 1) < 0.0f) != (tone->Sample(i) < 0.0f)) ++crossings;
    }
    // 440 cycles with two crossings each make 880; the margin of 4 allows for the faded ends and
    // the starting zero.
    EXPECT_NEAR(crossings, 880, 4) << "a 440 Hz sine crosses zero twice a cycle";

    // The three calls differ only in the last argument, the seed: 3, 3 and 4. Equal seeds must
    // match sample for sample.
    const auto a = ClipSynth::NoiseBurst("hit", 0.1f, 0.5f, 0.002f, 0.5f, 3);
    const auto b = ClipSynth::NoiseBurst("hit", 0.1f, 0.5f, 0.002f, 0.5f, 3);
    const auto c = ClipSynth::NoiseBurst("hit", 0.1f, 0.5f, 0.002f, 0.5f, 4);
    EXPECT_EQ(a->floatData(), b->floatData());
    EXPECT_NE(a->floatData(), c->floatData());

    // The burst dies away: the last tenth is much quieter than the first.
    const int n = a->samples();
    float early = 0.0f, late = 0.0f;
    for (int i = 0; i < n / 10; ++i) early = std::max(early, std::fabs(a->Sample(i)));
    // Integer division gives both windows the same n / 10 samples, so neither peak is favoured by
    // a longer span.
    for (int i = n - n / 10; i < n; ++i) late = std::max(late, std::fabs(a->Sample(i)));
    EXPECT_LT(late, early * 0.1f);
}

TEST(AudioClipSynth, BadArgumentsAreClampedAndLogged) {
    Log::ClearKept();
    // Frequency, length and volume are all out of range at once, and each must leave its own log
    // line naming the sound.
    const auto longTone = ClipSynth::Tone("drone", 100000.0f, 1000.0f, 2.0f);
    EXPECT_FLOAT_EQ(longTone->length(), ClipSynth::kMaxSeconds);
    EXPECT_LE(Peak(*longTone), 1.0f);
    EXPECT_TRUE(Log::Contains("sound 'drone': frequency"));
    EXPECT_TRUE(Log::Contains("sound 'drone': length"));
    EXPECT_TRUE(Log::Contains("sound 'drone': volume"));

    // An empty chord list still yields a usable clip of zeros, so callers get no null.
    const auto empty = ClipSynth::ChordLoop("silence", {}, 1.0f);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(Peak(*empty), 0.0f);
}

}  // namespace
TEST(AudioClipSynth, MixAddsPartsUpToTheLongestAndSequencePlaysThemInTurn) {
    const auto a = AudioClip::FromFloat("a", 1, ClipSynth::kSampleRate, {0.5f, 0.5f, 0.5f});
    const auto b = AudioClip::FromFloat("b", 1, ClipSynth::kSampleRate, {0.75f, -0.25f});
    // The null part is skipped and does not make the whole mix fail.
    const auto mixed = ClipSynth::Mix("ab", {a, nullptr, b});
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->samples(), 3);
    // 0.5 + 0.75 = 1.25 is cut to 1.0. The next sample, 0.5 - 0.25 = 0.25, is a plain sum, so the
    // mix is not scaled down as a whole.
    EXPECT_FLOAT_EQ(mixed->Sample(0), 1.0f) << "clipped at full scale";
    EXPECT_FLOAT_EQ(mixed->Sample(1), 0.25f);
    EXPECT_FLOAT_EQ(mixed->Sample(2), 0.5f) << "the shorter part has ended";
    const auto seq = ClipSynth::Sequence("a then b", {a, nullptr, b});
    ASSERT_NE(seq, nullptr);
    // Three samples plus two, with no gap for the null part, so the second clip begins at index 3.
    ASSERT_EQ(seq->samples(), 5);
    EXPECT_FLOAT_EQ(seq->Sample(3), 0.75f);
    EXPECT_FLOAT_EQ(seq->Sample(4), -0.25f);
}

}  // namespace qv
