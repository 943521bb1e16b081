/*
 * Builds immutable sound clips from sample arrays or WAV bytes and writes them back out as 16-bit
 * WAV. Loading reads the whole file into memory, parsing walks its chunks and decodes the samples,
 * and both end in the same two factories that take samples directly, so one set of checks covers
 * every clip. A clip fills just one of its two sample arrays, chosen by its format, and the
 * readers pick the array by that format. Failures are logged and come back as null rather than as
 * exceptions thrown by this code.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/services/Log.h"

namespace qv {
namespace {

/// Sound files bigger than this are refused rather than read into memory.
constexpr std::uintmax_t kMaxWavBytes = 256u * 1024u * 1024u;

// Builds the value from single bytes, lowest first, so neither the host's byte order nor the
// alignment of `p` matters. The caller must have checked that four bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Returns null so that a parsing step can log its reason and leave in one statement.
std::shared_ptr<AudioClip> Refuse(const std::string& name, const std::string& why) {
    Log::Warning("sound '" + name + "' cannot be read: " + why +
                 "; save it as a 16-bit or float PCM WAV file (mono or stereo)");
    return nullptr;
}

}  // namespace

// The channel check has to come first, because the frame check divides by the channel count. An
// empty sample array passes and gives a clip of zero frames.
bool AudioClip::Valid(const std::string& name, int channels, int sampleRate, std::size_t sampleCount) {
    if (channels < 1 || channels > 2) {
        Log::Warning("sound '" + name + "': " + std::to_string(channels) + " channels; only mono and stereo play");
        return false;
    }
    if (sampleRate < 1 || sampleRate > kMaxSampleRate) {
        Log::Warning("sound '" + name + "': sample rate " + std::to_string(sampleRate) + " is outside 1.." +
                     std::to_string(kMaxSampleRate));
        return false;
    }
    // Seven samples in stereo leave a remainder of 1 and are refused. The second test keeps the
    // frame count within the int that stores it.
    if (sampleCount % static_cast<std::size_t>(channels) != 0 ||
        sampleCount / static_cast<std::size_t>(channels) > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("sound '" + name + "': " + std::to_string(sampleCount) + " samples do not make whole frames of " +
                     std::to_string(channels) + " channels");
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> interleaved) {
    if (!Valid(name, channels, sampleRate, interleaved.size())) return nullptr;
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new inside this member.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = std::move(name);
    clip->m_channels = channels;
    clip->m_sampleRate = sampleRate;
    clip->m_frames = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels));
    clip->m_format = SampleFormat::Float32;
    // Infinities and not-a-number become silence before the clamp, since std::clamp would let
    // not-a-number through. Later readers can rely on finite values in -1..1.
    for (float& s : interleaved) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    clip->m_float = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> interleaved) {
    if (!Valid(name, channels, sampleRate, interleaved.size())) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = std::move(name);
    clip->m_channels = channels;
    clip->m_sampleRate = sampleRate;
    clip->m_frames = static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels));
    clip->m_format = SampleFormat::Int16;
    clip->m_int16 = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    // Opening at the end makes tellg give the file size; the seek back to 0 below is needed before
    // reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return Refuse(path, "the file does not open");
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxWavBytes) {
        return Refuse(path, "the file is larger than " + std::to_string(kMaxWavBytes / (1024 * 1024)) + " MB");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Refuse(path, "the file could not be read");
    auto clip = ParseWav(path, bytes);
    // Only clips that come from a file get a path; ParseWav on its own leaves it empty.
    if (clip) clip->m_path = path;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ParseWav(std::string name, std::span<const std::uint8_t> bytes) {
    // The 12 bytes are the RIFF tag, a size and the WAVE tag. The size field is not checked, as
    // the walk below is bounded by the bytes actually present.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Refuse(name, "it is not a WAV file");
    }
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t sampleRate = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    bool truncated = false;

    std::size_t pos = 12;
    // Each chunk is a 4-byte tag, a 4-byte size and a body; unknown tags are skipped. The walk
    // ends at the first data chunk, so the format chunk has to come before it.
    while (pos + 8 <= bytes.size() && !haveData) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t chunkSize = ReadU32(chunk + 4);
        const std::size_t bodyStart = pos + 8;
        const std::size_t available = bytes.size() - bodyStart;
        // A header may claim more than the file holds: a size of 1000 with 600 bytes left gives a
        // body of 600, and a data chunk is then marked as truncated.
        const std::size_t bodySize = std::min<std::size_t>(chunkSize, available);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (bodySize < 16) return Refuse(name, "its format block is cut short");
            const std::uint8_t* f = bytes.data() + bodyStart;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            sampleRate = ReadU32(f + 4);
            blockAlign = ReadU16(f + 12);
            bits = ReadU16(f + 14);
            // The extended layout keeps the actual encoding code at offset 24 of the body, so at
            // least 26 bytes are needed to read it.
            if (format == 0xFFFE) {
                if (bodySize < 26) return Refuse(name, "its extended format block is cut short");
                format = ReadU16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.subspan(bodyStart, bodySize);
            truncated = bodySize < chunkSize;
            haveData = true;
        }
        // Chunks are padded to an even length.
        pos = bodyStart + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
        // Stops if adding the chunk size wrapped around std::size_t, which would send the walk
        // back over earlier bytes.
        if (pos < bodyStart) break;
    }
    if (!haveFormat) return Refuse(name, "it has no format block");
    if (!haveData) return Refuse(name, "it has no sound data");
    // Format 1 is integer PCM and 3 is floating point. Every accepted width is a whole number of
    // bytes, which the division by 8 below depends on.
    const bool isInt = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool isFloat = format == 3 && bits == 32;
    if (!isInt && !isFloat) {
        return Refuse(name, "its encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                                " bits) is not plain PCM");
    }
    if (channels < 1 || channels > 2) return Refuse(name, std::to_string(channels) + " channels");
    if (sampleRate < 1 || sampleRate > static_cast<std::uint32_t>(kMaxSampleRate)) {
        return Refuse(name, "sample rate " + std::to_string(sampleRate));
    }
    const std::size_t bytesPerSample = bits / 8u;
    // Samples are located by tightly packed frames, so padding inside a frame is refused. The
    // match also rules out a zero divisor in the next step.
    if (blockAlign != channels * bytesPerSample) return Refuse(name, "its frame size does not match its format");
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the last
    // 2 bytes are dropped.
    const std::size_t frames = data.size() / blockAlign;
    if (truncated || data.size() % blockAlign != 0) {
        Log::Warning("sound '" + name + "' ends early; playing the " + std::to_string(frames) + " whole frames it has");
    }
    const std::size_t count = frames * channels;
    const std::uint8_t* p = data.data();

    // 16-bit data is stored as it is, without a trip through float; the other encodings are
    // converted to float below.
    if (isInt && bits == 16) {
        std::vector<std::int16_t> samples(count);
        for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(ReadU16(p + 2 * i));
        return FromInt16(std::move(name), channels, static_cast<int>(sampleRate), std::move(samples));
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = p + i * bytesPerSample;
        if (isFloat) {
            // Assembling the bits as an integer and copying them keeps the little-endian order
            // explicit and avoids an aliasing cast.
            const std::uint32_t raw = ReadU32(s);
            float v;
            std::memcpy(&v, &raw, sizeof v);
            samples[i] = v;
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -1 and 192 becomes
            // 0.5.
            samples[i] = (static_cast<float>(s[0]) - 128.0f) / 128.0f;
        } else if (bits == 24) {
            // Three bytes do not fill the int, so the sign is extended by hand: FF FF FF reads as
            // 16777215, and subtracting 16777216 gives -1.
            std::int32_t v = static_cast<std::int32_t>(s[0] | (s[1] << 8) | (s[2] << 16));
            if (v & 0x800000) v -= 0x1000000;
            samples[i] = static_cast<float>(v) / 8388608.0f;
        } else {
            samples[i] = static_cast<float>(static_cast<std::int32_t>(ReadU32(s))) / 2147483648.0f;
        }
    }
    return FromFloat(std::move(name), channels, static_cast<int>(sampleRate), std::move(samples));
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= m_frames || channel < 0 || channel >= m_channels) return 0.0f;
    const std::size_t i =
        static_cast<std::size_t>(frame) * static_cast<std::size_t>(m_channels) + static_cast<std::size_t>(channel);
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    return m_format == SampleFormat::Float32 ? m_float[i] : static_cast<float>(m_int16[i]) / 32768.0f;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    if (m_format == SampleFormat::Int16) return m_int16;
    std::vector<std::int16_t> out(m_float.size());
    for (std::size_t i = 0; i < m_float.size(); ++i) {
        // Scaling by 32767 keeps +1 within the 16-bit range; 0.5 becomes 16383.5 and rounds to
        // 16384.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(m_float[i], -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

// Writes a 44-byte header and then the samples, lowest byte first. For 100 stereo frames there are
// 400 data bytes, a RIFF size of 436 and 444 bytes in total.
std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    const std::vector<std::int16_t> samples = ToInt16();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 header bytes rather than 44.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(m_channels));
    PutU32(out, static_cast<std::uint32_t>(m_sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutU32(out, static_cast<std::uint32_t>(m_sampleRate * m_channels * 2));
    PutU16(out, static_cast<std::uint16_t>(m_channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace qv
