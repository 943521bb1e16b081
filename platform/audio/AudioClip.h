#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qv {

enum class SampleFormat { Float32, Int16 };

/// A sound as data: interleaved PCM frames, mono or stereo, at a sample rate, kept
/// in the format it was made or loaded in. Clips are shared (std::shared_ptr) by
/// every source that plays them and never change once made.
class AudioClip {
public:
    static constexpr int kMaxSampleRate = 384000;

    /// Null (logged) for 0 or more than 2 channels, a rate outside 1..kMaxSampleRate,
    /// or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                std::vector<float> interleaved);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                                std::vector<std::int16_t> interleaved);
    /// Reads a WAV file: 8, 16 or 24-bit integer or 32-bit float PCM, mono or stereo.
    /// Null (logged with the path and the reason) when it cannot be read.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    /// The same from bytes already in memory; `name` is used in messages.
    static std::shared_ptr<AudioClip> ParseWav(std::string name, std::span<const std::uint8_t> bytes);

    /// The clip as a 16-bit PCM WAV file (for a mixer that loads files from memory).
    std::vector<std::uint8_t> EncodeWav() const;

    const std::string& name() const { return m_name; }
    /// The file the clip was loaded from, or empty when made in code.
    const std::string& path() const { return m_path; }
    int channels() const { return m_channels; }
    /// Frames per second.
    int frequency() const { return m_sampleRate; }
    /// Number of frames (one sample per channel each).
    int samples() const { return m_frames; }
    /// Seconds.
    float length() const {
        return m_sampleRate > 0 ? static_cast<float>(m_frames) / static_cast<float>(m_sampleRate) : 0.0f;
    }
    SampleFormat format() const { return m_format; }

    /// One sample as -1..1; 0 outside the clip.
    float Sample(int frame, int channel = 0) const;
    /// Interleaved samples of a Float32 clip (empty for Int16).
    const std::vector<float>& floatData() const { return m_float; }
    /// Interleaved samples of an Int16 clip (empty for Float32).
    const std::vector<std::int16_t>& int16Data() const { return m_int16; }
    /// Every sample as 16-bit, whatever the stored format.
    std::vector<std::int16_t> ToInt16() const;

private:
    AudioClip() = default;
    static bool Valid(const std::string& name, int channels, int sampleRate, std::size_t sampleCount);

    std::string m_name;
    std::string m_path;
    int m_channels = 1;
    int m_sampleRate = 44100;
    int m_frames = 0;
    SampleFormat m_format = SampleFormat::Float32;
    std::vector<float> m_float;
    std::vector<std::int16_t> m_int16;
};

}  // namespace qv
