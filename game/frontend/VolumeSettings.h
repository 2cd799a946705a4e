#pragma once
#include <string_view>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class AudioSource;
class Text;
class TypeRegistry;

// The settings panel's two volumes, kept in the preferences store ("SoundVolume", "MusicVolume", 0 to 1
// in steps of `step`, 1 when absent; a stored value outside 0..1 is clamped). The sound volume is the
// audio service's master volume; the music volume is the volume of the `music` source (when the scene
// has one). Each label shows its volume in percent.
class VolumeSettings : public Behaviour {
    BC_COMPONENT(VolumeSettings, Behaviour)
  public:
    float step = 0.1f;
    Handle<Text> soundText;
    Handle<Text> musicText;
    Handle<AudioSource> music;

    void onCreate() override;

    void SoundUp() { changeSound(step); }
    void SoundDown() { changeSound(-step); }
    void MusicUp() { changeMusic(step); }
    void MusicDown() { changeMusic(-step); }

    float soundVolume() const { return sound_; }
    float musicVolume() const { return music_; }

    static void reflect(TypeRegistry& r);

  private:
    void changeSound(float by);
    void changeMusic(float by);
    void apply();
    void store(std::string_view key, float value);

    float sound_ = 1.f;
    float music_ = 1.f;
};

}  // namespace bc
