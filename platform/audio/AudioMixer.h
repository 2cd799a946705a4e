#pragma once
#include <string_view>

namespace bc {

class AudioClip;

// Where the audio service sends sound: a real device through SDL_mixer, or nothing at all. The service
// keeps every sound's state in game time; the mixer only mirrors it on numbered channels.
class AudioMixer {
  public:
    virtual ~AudioMixer() = default;

    virtual std::string_view name() const = 0;
    virtual bool hasDevice() const = 0;
    virtual int channelCount() const = 0;

    // Device data ahead of the first play, so a first play does not convert samples.
    virtual void prepare(const AudioClip& clip) = 0;
    // Starts `clip` from its beginning on `channel`, replacing what played there. Pitch is fixed for this
    // play (0.1 to 3); the channel keeps the volume it was given.
    virtual void play(int channel, const AudioClip& clip, float pitch, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void setPaused(int channel, bool paused) = 0;
    virtual void setVolume(int channel, float volume) = 0;  // 0 to 1
    virtual void setMasterVolume(float volume) = 0;         // 0 to 1

    // What the output is doing, for tests and the inspector. A sounding channel may be paused.
    virtual bool sounding(int channel) const = 0;
    virtual bool paused(int channel) const = 0;
    virtual float volume(int channel) const = 0;
    virtual float masterVolume() const = 0;
};

}  // namespace bc
