/*
 * Checks that sound clips can be built from samples, encoded as WAV, parsed back and loaded from
 * disk. WavBytes assembles a file in memory whose header fields can be set one at a time, so a
 * test can give the parser each encoding or a single kind of damage. Refused input is expected to
 * yield a null clip, with the log naming the sound.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/services/Log.h"
#include "tests/support/TempDir.h"

namespace qv {
namespace {

/// A WAV file in memory, built field by field so each test can break one of them.
struct WavBytes {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> data;
    bool extraChunk = false;
    // Added to the size written in the data chunk's header but not to the data itself, so the
    // header can claim more or less than is there.
    std::int64_t dataSizeDelta = 0;

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> out;
        // WAV numbers are little-endian, so the lowest byte goes first.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](std::uint16_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        auto tag = [&](const char* t) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
        };
        tag("RIFF");
        // The overall size stays 0, so the parser has to find its way by the chunks and the real
        // length of the buffer.
        u32(0);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        // Bytes per second, then bytes per frame: for the defaults 8000 * 1 * 16 / 8 = 16000 and
        // 2.
        u32(rate * channels * bits / 8);
        u16(static_cast<std::uint16_t>(channels * bits / 8));
        u16(bits);
        if (extraChunk) {
            tag("LIST");
            // The size says 3 but 4 bytes follow. A reader that skips just 3 would look for the
            // next tag one byte too early.
            u32(3);
            out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
        }
        tag("data");
        u32(static_cast<std::uint32_t>(static_cast<std::int64_t>(data.size()) + dataSizeDelta));
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
};

TEST(AudioClip, WavRoundTripKeepsTheSamples) {
    auto clip = AudioClip::FromFloat("stereo", 2, 22050, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
    const auto back = AudioClip::ParseWav("stereo.wav", clip->EncodeWav());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 22050);
    EXPECT_EQ(back->format(), SampleFormat::Int16);
    // Encoding rounds to 16 bits, where one step is 1/32768, so the tolerance allows two steps.
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 2; ++c) EXPECT_NEAR(back->Sample(f, c), clip->Sample(f, c), 1.0f / 16384.0f);
    }
    EXPECT_EQ(back->Sample(3, 0), 0.0f) << "outside the clip reads silence";
}

TEST(AudioClip, ReadsTheCommonPcmEncodings) {
    struct Case {
        const char* name;
        std::uint16_t format;
        std::uint16_t bits;
        std::vector<std::uint8_t> data;
        float first;
        float second;
    };
    float half = 0.5f;
    std::vector<std::uint8_t> floatData(8, 0);
    std::memcpy(floatData.data() + 4, &half, 4);
    // 8-bit samples are unsigned around 128, so 192 is 64/128 = 0.5. The wider integers are
    // signed: 0x4000 is 16384/32768 = 0.5, and 0xC00000 is -0.5 of full scale.
    const Case cases[] = {
        {"8-bit", 1, 8, {128, 192}, 0.0f, 0.5f},
        {"16-bit", 1, 16, {0x00, 0x00, 0x00, 0x40}, 0.0f, 0.5f},
        {"24-bit", 1, 24, {0, 0, 0, 0x00, 0x00, 0xC0}, 0.0f, -0.5f},
        {"float", 3, 32, floatData, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        WavBytes w;
        w.format = c.format;
        w.bits = c.bits;
        w.data = c.data;
        w.extraChunk = true;
        const auto clip = AudioClip::ParseWav(c.name, w.Build());
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->samples(), 2) << c.name;
        EXPECT_NEAR(clip->Sample(0), c.first, 1e-6f) << c.name;
        EXPECT_NEAR(clip->Sample(1), c.second, 1e-6f) << c.name;
    }
}

TEST(AudioClip, DamagedFilesAreRefusedOrCutToWholeFrames) {
    // Messages kept from earlier tests could otherwise satisfy the log checks below.
    Log::ClearKept();
    WavBytes good;
    good.data = {1, 0, 2, 0, 3, 0};

    EXPECT_EQ(AudioClip::ParseWav("junk", std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}), nullptr);
    WavBytes surround = good;
    surround.channels = 6;
    // Twelve bytes are one whole frame of six 16-bit channels, so the channel count is the only
    // thing wrong.
    surround.data.resize(12);
    EXPECT_EQ(AudioClip::ParseWav("surround", surround.Build()), nullptr);
    WavBytes compressed = good;
    compressed.format = 2;
    EXPECT_EQ(AudioClip::ParseWav("adpcm", compressed.Build()), nullptr);
    auto noData = good.Build();
    // The RIFF header takes 12 bytes and the format chunk 24, so the cut falls just before the
    // data tag.
    noData.resize(36);
    EXPECT_EQ(AudioClip::ParseWav("nodata", noData), nullptr);
    EXPECT_TRUE(Log::Contains("sound 'surround'"));
    EXPECT_TRUE(Log::Contains("sound 'nodata'"));

    WavBytes cut = good;
    cut.dataSizeDelta = 1000;  // says more than there is
    cut.data.push_back(9);     // and ends mid-sample
    const auto clip = AudioClip::ParseWav("cut", cut.Build());
    ASSERT_NE(clip, nullptr);
    // The header claims 1007 bytes and 7 are there; whole 16-bit frames use 6 of them, which gives
    // 3 samples.
    EXPECT_EQ(clip->samples(), 3);
    EXPECT_TRUE(Log::Contains("ends early"));

    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/dir/boom.wav"), nullptr);
    EXPECT_TRUE(Log::Contains("/nonexistent/dir/boom.wav"));
    EXPECT_EQ(AudioClip::FromFloat("odd", 2, 44100, {0.0f, 0.0f, 0.0f}), nullptr) << "not whole frames";
    EXPECT_EQ(AudioClip::FromInt16("slow", 1, 0, {0}), nullptr);
}

TEST(AudioClip, LoadsAFileAndRemembersItsPath) {
    const test::TempDir dir("qorvan-audio-clip");
    const std::string path = (dir / "step.wav").string();
    const auto bytes = AudioClip::FromInt16("step", 1, 8000, {100, -100, 200})->EncodeWav();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadWav opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto clip = AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), path);
    // Sixteen-bit samples must come back exactly, so no tolerance is used.
    EXPECT_EQ(clip->int16Data(), (std::vector<std::int16_t>{100, -100, 200}));
}

}  // namespace
}  // namespace qv
