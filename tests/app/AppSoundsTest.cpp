/*
 * Checks the conversion of clips to 16-bit stereo and the game's built-in sounds. The PcmConvert
 * tests feed tiny clips whose output can be worked out by hand, covering length, interpolation,
 * clamping and the loop seam. The Sounds test goes through the clips by name and checks sharing,
 * length, loudness and, for two loops, the join of end and start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/assets/PcmConvert.h"
#include "game/assets/Sounds.h"
#include "platform/audio/ClipSynth.h"

namespace qv {
namespace {

TEST(AppPcmConvert, GivesInterleavedStereoAtTheDeviceRate) {
    const auto mono = AudioClip::FromFloat("mono", 1, 44100, {0.0f, 0.5f, -1.0f, 2.0f});
    const auto stereo = AudioClip::FromInt16("stereo", 2, 22050, {100, -100, 300, -300});
    struct Case {
        const AudioClip* clip;
        int rate;
        float pitch;
        std::size_t frames;
    };
    // Frames are source frames * device rate / clip rate / pitch, rounded up: 4 * 48000 / 44100 is
    // about 4.35, which gives 5. A device rate of 0 gives no frames.
    const Case cases[] = {
        {mono.get(), 44100, 1.0f, 4},                                           // same rate: every frame kept
        {stereo.get(), 44100, 1.0f, 4},                                         // half the rate: twice the frames
        {mono.get(), 44100, 2.0f, 2},                                           // an octave up: half the length
        {mono.get(), 48000, 1.0f, 5},   {mono.get(), 44100, std::nanf(""), 4},  // not a number plays at normal speed
        {mono.get(), 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        const auto out = PcmConvert::ToStereoS16(*c.clip, c.rate, c.pitch);
        // Two values per frame, left and right, even for a mono clip; OutputFrames must predict
        // the same frame count.
        EXPECT_EQ(out.size(), c.frames * 2) << c.clip->name() << " at " << c.rate << " pitch " << c.pitch;
        EXPECT_EQ(PcmConvert::OutputFrames(c.clip->samples(), c.clip->frequency(), c.rate, c.pitch), c.frames);
    }
    const auto same = PcmConvert::ToStereoS16(*mono, 44100);
    // Index 2 is the left value of frame 1. Samples are scaled by 32767 and rounded, so 0.5 gives
    // 16383.5 and then 16384, and -1 gives -32767, not -32768.
    EXPECT_EQ(same[2], 16384);  // 0.5 on the left
    EXPECT_EQ(same[3], 16384);  // and copied to the right
    EXPECT_EQ(same[4], -32767);
    EXPECT_EQ(same[6], 32767) << "out-of-range samples are clamped, not wrapped";
    const auto doubled = PcmConvert::ToStereoS16(*stereo, 44100);
    EXPECT_EQ(doubled[0], 100);
    EXPECT_EQ(doubled[1], -100);
    // Output frame 1 falls at source position 0.5, halfway between 100 and 300 on the left and
    // between -100 and -300 on the right.
    EXPECT_EQ(doubled[2], 200) << "in-between frames are interpolated";
    EXPECT_EQ(doubled[3], -200);
}

TEST(AppPcmConvert, ALoopBlendsItsEndIntoItsStartAndAOneShotHoldsIt) {
    const auto clip = AudioClip::FromFloat("saw", 1, 22050, {0.0f, 0.5f});
    const auto looped = PcmConvert::ToStereoS16(*clip, 44100, 1.0f, true);
    const auto once = PcmConvert::ToStereoS16(*clip, 44100, 1.0f, false);
    ASSERT_EQ(looped.size(), 8u);
    // The last of four output frames falls at source position 1.5. Looped, it blends 0.5 with the
    // first frame's 0.0 into 0.25, or 8192; played once, there is no next frame and 0.5 is held.
    EXPECT_EQ(looped[6], 8192) << "halfway from the last frame back to the first";
    EXPECT_EQ(once[6], 16384);
}

TEST(AppSounds, EverySoundIsMadeAudibleAndWithinRange) {
    for (std::string_view name : Sounds::Names()) {
        const auto clip = Sounds::ByName(name);
        ASSERT_TRUE(clip) << name;
        // Compares the clip handles, not the samples, so an equal copy would fail.
        EXPECT_EQ(clip, Sounds::ByName(name)) << name << " should be made once and shared";
        EXPECT_GT(clip->length(), 0.004f) << name;
        EXPECT_LT(clip->length(), 10.0f) << name;
        float peak = 0.0f;
        for (int f = 0; f < clip->samples(); ++f) peak = std::max(peak, std::fabs(clip->Sample(f)));
        EXPECT_GT(peak, 0.05f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_FALSE(Sounds::ByName("Trumpet"));
    // Looping sounds must not click at the seam: the last sample leads back into the first.
    for (const auto& loop : {Sounds::MusicLoop(), Sounds::LaserHum()}) {
        EXPECT_NEAR(loop->Sample(loop->samples() - 1), loop->Sample(0), 0.05f) << loop->name();
    }
}

}  // namespace
}  // namespace qv
