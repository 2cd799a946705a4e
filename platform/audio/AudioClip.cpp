/*
 * Builds a clip that owns its samples and works out its length once.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

namespace bc {

AudioClip::AudioClip(std::string path, const WavFile& format, std::vector<std::uint8_t> samples,
                     std::uint32_t id)
    : path_(std::move(path)), format_(format), samples_(std::move(samples)), id_(id) {
    // samples_ holds the sound data alone, so it starts at 0.
    format_.dataOffset = 0;
    format_.dataBytes = samples_.size();
    length_ = static_cast<float>(format_.length());
}

}  // namespace bc
