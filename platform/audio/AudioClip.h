#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace bc {

// One sound, loaded from a WAV file under the assets folder: its PCM samples as the file holds them and
// its length in seconds. Clips are made and owned by an AudioClipLibrary, one per path.
class AudioClip {
  public:
    AudioClip(std::string path, const WavFile& format, std::vector<std::uint8_t> samples, std::uint32_t id);

    const std::string& path() const { return path_; }
    float length() const { return length_; }  // seconds at pitch 1
    int channels() const { return format_.channels; }
    int sampleRate() const { return format_.sampleRate; }
    int bitsPerSample() const { return format_.bitsPerSample; }
    std::size_t frames() const { return format_.frames(); }
    std::span<const std::uint8_t> samples() const { return samples_; }
    // Dense within its library, so the mixer can keep device data by it.
    std::uint32_t id() const { return id_; }

  private:
    std::string path_;
    WavFile format_;
    std::vector<std::uint8_t> samples_;
    std::uint32_t id_;
    float length_ = 0.f;
};

}  // namespace bc
