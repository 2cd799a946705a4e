#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace bc {

// An OGG Vorbis file decoded whole into 16-bit PCM at load time (the music loops), described as the WAV
// reader describes its files so that a clip is the same whichever file it came from.
struct VorbisFile {
    WavFile format;                     // 16 bits, the stream's channels and rate; dataOffset 0
    std::vector<std::uint8_t> samples;  // interleaved, little-endian

    // Whether the bytes start as an OGG stream does ("OggS").
    static bool looksLikeOgg(std::span<const std::uint8_t> bytes);
    // nullopt for anything that does not decode, with `error` saying what was expected.
    static std::optional<VorbisFile> decode(std::span<const std::uint8_t> bytes, std::string* error);
};

}  // namespace bc
