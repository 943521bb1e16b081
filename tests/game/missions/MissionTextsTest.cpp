/*
 * Checks the level headings and briefing texts as strings, and the spoken briefing clips sample by
 * sample. Each test walks its whole range, levels from 1 or voice lines from 0, and then probes
 * numbers outside it. Both call static functions and look at what comes back, so no engine fixture
 * is set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/assets/Sounds.h"
#include "game/missions/MissionTexts.h"

namespace qv {
namespace {

TEST(MissionTexts, EveryLevelHasItsOwnHeadingAndABriefingNamingWhatWinsIt) {
    std::set<std::string> headings;
    for (int level = 1; level <= MissionTexts::kLevelCount; ++level) {
        const std::string heading = MissionTexts::Heading(level);
        EXPECT_FALSE(heading.empty()) << level;
        EXPECT_LE(heading.size(), 18u) << "fits its button row: " << heading;
        headings.insert(heading);
        // The amount climbs by 100 a level from 500, so level 40 gives 500 + 100 * 39 = 4400, the
        // sum used for the thousands separator check below.
        const std::string briefing = MissionTexts::Briefing(level, 500 + 100 * (level - 1));
        EXPECT_NE(briefing.find("marked crate"), std::string::npos) << briefing;
        EXPECT_NE(briefing.find(" coins."), std::string::npos) << briefing;
        for (char c : briefing) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "typed one byte a character: " << briefing;
    }
    EXPECT_EQ(headings.size(), static_cast<std::size_t>(MissionTexts::kLevelCount));
    EXPECT_NE(MissionTexts::Briefing(40, 4400).find("4,400 coins"), std::string::npos);
    // Numbers on either side of the levels fall back to level 1's heading rather than to an empty
    // string.
    EXPECT_EQ(MissionTexts::Heading(0), MissionTexts::Heading(1));
    EXPECT_EQ(MissionTexts::Heading(41), MissionTexts::Heading(1));
}

TEST(MissionTexts, TheBriefingVoicesAreDistinctAudibleAndCleanAtTheirEnds) {
    std::set<const AudioClip*> voices;
    for (int line = 0; line < Sounds::kBriefingVoices; ++line) {
        const auto voice = Sounds::BriefingVoice(line);
        ASSERT_TRUE(voice) << line;
        EXPECT_EQ(voice, Sounds::BriefingVoice(line + Sounds::kBriefingVoices)) << "made once, shared";
        EXPECT_NEAR(voice->length(), 3.0f, 0.01f);
        float peak = 0.0f;
        double energy = 0.0;
        for (int f = 0; f < voice->samples(); ++f) {
            const float s = voice->Sample(f);
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // Talk, not a tone: a good share of the clip is quiet between syllables and words.
        int quiet = 0;
        constexpr int kWindow = 441;
        for (int start = 0; start + kWindow <= voice->samples(); start += kWindow) {
            float windowPeak = 0.0f;
            for (int f = start; f < start + kWindow; ++f)
                windowPeak = std::max(windowPeak, std::fabs(voice->Sample(f)));
            // Quiet is relative to the clip's own peak, so a softly mixed voice is judged like a
            // loud one: with a peak of 0.8, a window counts when it stays under 0.08.
            if (windowPeak < 0.1f * peak) ++quiet;
        }
        // The integer division runs left to right: 132300 samples make 300 whole windows, and more
        // than 30 of them must be quiet.
        EXPECT_GT(quiet, voice->samples() / kWindow / 10) << line;
        EXPECT_GT(energy, 0.0);
        // A clip that starts or stops away from zero is heard as a click, so both end samples must
        // be close to silence.
        EXPECT_NEAR(voice->Sample(0), 0.0f, 1e-3f);
        EXPECT_NEAR(voice->Sample(voice->samples() - 1), 0.0f, 1e-3f);
        voices.insert(voice.get());
    }
    EXPECT_EQ(voices.size(), static_cast<std::size_t>(Sounds::kBriefingVoices));
    // Negative lines wrap too. A bare C++ remainder would leave -1 negative, and here it must give
    // the last voice.
    EXPECT_EQ(Sounds::BriefingVoice(-1), Sounds::BriefingVoice(Sounds::kBriefingVoices - 1));
}

}  // namespace
}  // namespace qv
