#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace bc {

// The layout of a PCM WAV file, read from its RIFF header: 8- or 16-bit samples, mono or stereo, any rate.
// Read by hand so that clip lengths are known with or without an audio device.
struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::size_t dataOffset = 0;  // where the samples start in the file
    std::size_t dataBytes = 0;   // whole frames only: a torn last frame is dropped

    int frameBytes() const { return channels * bitsPerSample / 8; }
    std::size_t frames() const {
        return frameBytes() > 0 ? dataBytes / static_cast<std::size_t>(frameBytes()) : 0;
    }
    double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }

    // nullopt for anything else, with `error` saying what was expected.
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes, std::string* error);
};

}  // namespace bc
