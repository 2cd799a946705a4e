#pragma once
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace bc {

// A mixer with no device: muted runs, headless machines, tests. It remembers what each channel would be
// doing, so the service behaves the same with or without a sound card.
class SilentMixer final : public AudioMixer {
  public:
    explicit SilentMixer(int channels);

    std::string_view name() const override { return "silent"; }
    bool hasDevice() const override { return false; }
    int channelCount() const override { return static_cast<int>(channels_.size()); }

    void prepare(const AudioClip&) override {}
    void play(int channel, const AudioClip& clip, float pitch, bool loop) override;
    void stop(int channel) override;
    void setPaused(int channel, bool paused) override;
    void setVolume(int channel, float volume) override;
    void setMasterVolume(float volume) override { master_ = volume; }

    bool sounding(int channel) const override;
    bool paused(int channel) const override;
    float volume(int channel) const override;
    float masterVolume() const override { return master_; }

  private:
    struct Channel {
        bool sounding = false;
        bool paused = false;
        float volume = 1.f;
    };
    Channel* at(int channel);
    const Channel* at(int channel) const;

    std::vector<Channel> channels_;
    float master_ = 1.f;
};

}  // namespace bc
