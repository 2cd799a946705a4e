/*
 * Decodes an OGG Vorbis stream in one go and lays its samples out as little-endian bytes beside a
 * matching format description. `decode` checks the signature and size before decoding, then the
 * decoder's result and its limits, and each refusal gives nullopt with a message. The decoder's
 * buffer is allocated with malloc, so every way out after decoding frees it.
 */
#include "platform/audio/VorbisFile.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace bc {

namespace {

// Ten minutes of stereo at 48 kHz: far beyond any loop the game ships.
constexpr std::size_t kMaxFrames = 10u * 60u * 48000u;

std::optional<VorbisFile> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

bool VorbisFile::looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<VorbisFile> VorbisFile::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (!looksLikeOgg(bytes)) return fail(error, "expected an OGG Vorbis stream (\"OggS\")");
    // The decoder takes its length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return fail(error, "expected a smaller OGG file");
    int channels = 0;
    int rate = 0;
    short* pcm = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm) {
        std::free(pcm);
        return fail(error, "expected an OGG Vorbis stream that decodes to sound");
    }
    VorbisFile file;
    const auto count = static_cast<std::size_t>(frames);
    // The limit counts frames, not seconds: 28,800,000 stereo frames make 115,200,000 bytes, and
    // at 24 kHz they last twenty minutes.
    if (channels < 1 || channels > 2 || count > kMaxFrames) {
        std::free(pcm);
        return fail(error, fmt::format("expected mono or stereo of at most {} frames, got {} channels, {} frames",
                                       kMaxFrames, channels, count));
    }
    file.format.channels = channels;
    file.format.sampleRate = rate;
    file.format.bitsPerSample = 16;
    file.format.dataBytes = count * static_cast<std::size_t>(channels) * 2u;
    file.samples.resize(file.format.dataBytes);
    // Split by hand so the byte order does not depend on the machine: -2 is 0xFFFE and is stored
    // as FE, FF.
    for (std::size_t i = 0; i < count * static_cast<std::size_t>(channels); ++i) {
        const auto v = static_cast<std::uint16_t>(pcm[i]);
        file.samples[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        file.samples[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    std::free(pcm);
    return file;
}

}  // namespace bc
