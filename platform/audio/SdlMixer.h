#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioMixer.h"

struct Mix_Chunk;

namespace bc {

// Sound through SDL_mixer: one device, `channels` mixing channels, clips converted once to the device
// format (and once per pitch step, since SDL_mixer plays a chunk at one rate). Only the audio subsystem of
// SDL is started here, never video.
class SdlMixer final : public AudioMixer {
  public:
    // Null when no device opens, with the reason in `error`. SDL_mixer has one device per process: a
    // second mixer while one is open is refused.
    static std::unique_ptr<SdlMixer> open(int channels, int frequency, std::string* error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    std::string_view name() const override { return name_; }
    bool hasDevice() const override { return true; }
    int channelCount() const override { return channels_; }

    void prepare(const AudioClip& clip) override;
    void play(int channel, const AudioClip& clip, float pitch, bool loop) override;
    void stop(int channel) override;
    void setPaused(int channel, bool paused) override;
    void setVolume(int channel, float volume) override;
    void setMasterVolume(float volume) override;

    bool sounding(int channel) const override;
    bool paused(int channel) const override;
    float volume(int channel) const override;
    float masterVolume() const override;

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    // The chunk points into `pcm` without owning it, so it goes first.
    struct DeviceChunk {
        std::vector<std::uint8_t> pcm;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };
    struct Device;

    SdlMixer(std::unique_ptr<Device> device, int channels);
    Mix_Chunk* chunkFor(const AudioClip& clip, int pitchStep);
    bool valid(int channel) const { return channel >= 0 && channel < channels_; }

    std::unique_ptr<Device> device_;  // closed last
    std::unordered_map<std::uint64_t, DeviceChunk> chunks_;
    int channels_;
    std::string name_;
};

}  // namespace bc
