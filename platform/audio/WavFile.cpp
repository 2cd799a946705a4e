/*
 * Walks the chunks of a WAV file in memory and works out where its samples lie and how to read
 * them, copying none. parse() steps from chunk to chunk, and readFormat() must have accepted a
 * format before a "data" chunk is taken, because the data size is rounded by the frame size. The
 * first "data" chunk ends the walk, so whatever follows it is not looked at.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

namespace bc {

namespace {

constexpr int kMaxSampleRate = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembled low byte first, as RIFF stores numbers, so neither the machine's byte order nor the
// alignment of p matters.
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Reads four bytes at p without a bounds check, so the caller makes sure they exist.
bool tagIs(const std::uint8_t* p, std::string_view tag) {
    return std::memcmp(p, tag.data(), 4) == 0;
}
// Bytes outside printable ASCII turn into '?', which keeps control characters out of the message.
std::string tagText(const std::uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(p[i]);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

std::optional<WavFile> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

// Checks a "fmt " chunk body and fills the format part of `out`.
bool readFormat(const std::uint8_t* p, std::size_t size, WavFile& out, std::string* error) {
    if (size < 16) {
        if (error) *error = fmt::format("expected a \"fmt \" chunk of at least 16 bytes, got {}", size);
        return false;
    }
    // An extensible header shorter than 40 bytes keeps its own tag and is refused below as format
    // 65534.
    std::uint16_t tag = u16(p);
    // Extensible headers carry the real format in the first two bytes of their sub-format.
    if (tag == kFormatExtensible && size >= 40) tag = u16(p + 24);
    if (tag != kFormatPcm) {
        if (error) *error = fmt::format("expected PCM samples (format 1), got format {}", tag);
        return false;
    }
    out.channels = u16(p + 2);
    // Capped before the cast: 0xFFFFFFFF would otherwise turn into -1. Capped, it becomes
    // 2147483647 and the range check below refuses it.
    out.sampleRate = static_cast<int>(std::min<std::uint32_t>(u32(p + 4), 0x7fffffff));
    const int blockAlign = u16(p + 12);
    out.bitsPerSample = u16(p + 14);
    if (out.channels != 1 && out.channels != 2) {
        if (error) *error = fmt::format("expected 1 or 2 channels, got {}", out.channels);
        return false;
    }
    if (out.bitsPerSample != 8 && out.bitsPerSample != 16) {
        if (error) *error = fmt::format("expected 8 or 16 bits per sample, got {}", out.bitsPerSample);
        return false;
    }
    if (out.sampleRate < 1 || out.sampleRate > kMaxSampleRate) {
        if (error)
            *error =
                fmt::format("expected a sample rate from 1 to {} Hz, got {}", kMaxSampleRate, out.sampleRate);
        return false;
    }
    // Channels and bits have been checked by now, so frameBytes() is 1, 2 or 4: 16-bit stereo
    // gives 2 * 16 / 8 = 4. parse() later divides by it, so it must not be zero.
    if (blockAlign != out.frameBytes()) {
        if (error)
            *error = fmt::format("expected a block align of {} bytes, got {}", out.frameBytes(), blockAlign);
        return false;
    }
    return true;
}

}  // namespace

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string* error) {
    const std::uint8_t* const base = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !tagIs(base, "RIFF"))
        return fail(error, "expected a RIFF file (a WAV file starts with \"RIFF\")");
    if (!tagIs(base + 8, "WAVE"))
        return fail(error, fmt::format("expected a WAVE file, got \"{}\"", tagText(base + 8)));

    WavFile out;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = base + at;
        const std::size_t chunkSize = u32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within size, so this cannot wrap below zero.
        const std::size_t left = size - body;
        if (tagIs(chunk, "fmt ")) {
            if (chunkSize > left)
                return fail(
                    error, fmt::format("the \"fmt \" chunk runs past the end of the file ({} bytes, {} left)",
                                       chunkSize, left));
            std::string why;
            if (!readFormat(base + body, chunkSize, out, &why)) return fail(error, why);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (!haveFormat) return fail(error, "expected a \"fmt \" chunk before the \"data\" chunk");
            if (chunkSize > left)
                return fail(
                    error, fmt::format("the \"data\" chunk runs past the end of the file ({} bytes, {} left)",
                                       chunkSize, left));
            out.dataOffset = body;
            // With 4-byte frames, a chunk of 10 bytes gives 8.
            out.dataBytes = chunkSize - chunkSize % static_cast<std::size_t>(out.frameBytes());
            return out;
        }
        // Chunks are padded to an even size; other chunks (lists, cues) are skipped.
        if (chunkSize > left) break;
        // A chunk of 5 bytes takes up 6. If the pad byte is missing at the end of the file, this
        // lands one past size and the loop ends.
        at = body + chunkSize + (chunkSize & 1u);
    }
    return fail(error, haveFormat ? "expected a \"data\" chunk" : "expected a \"fmt \" chunk");
}

}  // namespace bc
