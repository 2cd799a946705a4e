#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

// Plays a sound from an object: its clip (looping or not), and one-shots beside it. Playing is a state in
// game time (see AudioService): it holds from play() until the clip's length / pitch has passed, or until
// stopped, and always while looping. Without an audio service or a clip it is silent and does nothing.
// A disabled or deactivated source stops everything it plays.
class AudioSource : public Behaviour {
    BC_COMPONENT(AudioSource, Behaviour)
  public:
    AssetRef clip;  // "sounds/click.wav"
    float volume = 1.f;
    float pitch = 1.f;  // 0 to 3; also the speed of the clip's clock
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source is enabled
    bool mute = false;        // keeps playing, unheard

    AudioSource() = default;
    // A copy takes the designer values; it plays nothing until it is enabled.
    AudioSource(const AudioSource& other);

    // Starts the clip from its beginning (again, if it was playing); only on an enabled, active source.
    void play();
    // Ends the clip and every one-shot of this source.
    void stop();
    // Holds the clip and the one-shots where they are; isPlaying() reads false until unPause().
    void pause();
    void unPause();
    // Plays a clip once beside the current one, which goes on; its volume is the source's times the scale.
    void playOneShot(std::string_view clipPath, float volumeScale = 1.f);
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1.f);

    bool isPlaying() const;
    float time() const;  // seconds into the clip: held while paused, 0 once stopped or ended
    // The clip `clip` names, loaded through the service; null without one.
    const AudioClip* resolvedClip();
    void setClip(const AudioClip* c) { clip.path = c ? c->path() : std::string(); }
    int channel() const;  // the device channel of the clip; -1 without one

    // Event-list operations.
    void playOneShotNamed(std::string_view clipPath) { playOneShot(clipPath, 1.f); }
    void setVolume(float v) { volume = v; }
    void setPitch(float p) { pitch = p; }
    void setMute(bool m) { mute = m; }
    void setLoop(bool l) { loop = l; }

    void onEnable() override;
    void onDisable() override;

  private:
    // Run-time state, never copied with the designer values.
    struct Playback {
        VoiceId main;
        const AudioClip* clip = nullptr;  // what `path` resolved to in the library of `serial`
        std::string path;
        std::uint64_t serial = 0;
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) = delete;
    };

    AudioService* service() const;
    const AudioClip* resolve(AudioService& s);
    VoiceId mainVoice(const AudioService& s) const;

    Playback playback_;
};

}  // namespace bc
