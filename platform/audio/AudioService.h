#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"

namespace bc {

class AudioSource;
class World;

struct AudioOptions {
    std::filesystem::path assetsRoot;  // where clip paths start; empty: the scene loader's, else "assets"
    bool mute = false;                 // open no device: every sound runs in game time and is never heard
    int channels = 32;                 // device channels; sounds beyond them still run, unheard
    int frequency = 44100;
};

// One sound of an audio source (its clip, or a one-shot beside it), as the service knows it.
struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: none
    explicit operator bool() const { return generation != 0; }
};

// The game's sound. Clips load once per path; every sound keeps its own clock in game time, so whether it
// is playing never depends on the device: it ends when its clip's length / pitch of game time has passed,
// stands still at time scale 0 (its device channel is paused meanwhile) and while paused. The device is
// SDL_mixer when one opens, else a silent mixer that keeps the same channel state. The clocks move at the
// start of each frame, before anything can ask.
class AudioService {
  public:
    static constexpr float kMaxPitch = 3.f;

    AudioService(World& world, AudioOptions options = {});
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The clip at an asset path, loaded on first use (and made ready for the device); null when it fails.
    const AudioClip* clip(std::string_view path);
    AudioClipLibrary& clips() { return clips_; }
    const AudioClipLibrary& clips() const { return clips_; }
    const AudioMixer& mixer() const { return *mixer_; }
    bool hasDevice() const { return mixer_->hasDevice(); }

    // Everything stands still (clocks and device), and sounds started meanwhile wait too. What is playing
    // stays playing: it goes on when the pause ends.
    void pauseAll(bool paused);
    bool allPaused() const { return paused_; }
    // The master volume, 0 to 1.
    void setVolume(float volume);
    float volume() const { return volume_; }

    // Audio listeners report here. Sound is heard while an enabled listener exists, or while there is none.
    void changeListeners(int existing, int enabled);
    bool heard() const { return enabledListeners_ > 0 || listeners_ == 0; }

    // ---- the sounds of audio sources ----
    // A main voice follows its source's loop flag; one-shots never loop. Both follow the source's volume,
    // pitch and mute, read every frame; the device takes the pitch as it is at the start of a play.
    VoiceId play(AudioSource& owner, const AudioClip& clip, bool main, float volumeScale);
    void stop(VoiceId id);
    void stopAll(const AudioSource& owner);
    void setPaused(const AudioSource& owner, bool paused);
    bool isPlaying(VoiceId id) const;   // live and not paused by its source
    double position(VoiceId id) const;  // seconds into the clip; 0 once it has ended
    int channel(VoiceId id) const;      // -1 without one (ended, or every channel was busy)
    std::size_t voiceCount() const { return active_.size(); }

  private:
    struct Voice {
        AudioSource* owner = nullptr;  // valid while live: a source ends its voices when switched off
        const AudioClip* clip = nullptr;
        double position = 0.0;
        std::int64_t startFrame = 0;
        float volumeScale = 1.f;
        float deviceVolume = -1.f;
        std::uint32_t generation = 1;
        std::uint32_t activeSlot = 0;
        int channel = -1;
        bool live = false;
        bool main = false;
        bool pausedBySource = false;
        bool deviceLoop = false;
        bool devicePaused = false;
    };

    void update();
    void endVoice(std::uint32_t index);
    void sync(Voice& v);
    void sync(Voice& v, float pitch, bool frozen);
    static float volumeOf(const Voice& v);
    void applyMaster();
    const Voice* live(VoiceId id) const;

    World& world_;
    std::shared_ptr<AudioService*> self_;  // the frame hook's way back here; cleared when the service goes
    AudioClipLibrary clips_;
    std::unique_ptr<AudioMixer> mixer_;
    std::vector<Voice> voices_;
    std::vector<std::uint32_t> freeVoices_;
    std::vector<std::uint32_t> active_;  // indices of live voices
    std::vector<int> freeChannels_;
    float volume_ = 1.f;
    float appliedMaster_ = -1.f;
    int listeners_ = 0;
    int enabledListeners_ = 0;
    bool paused_ = false;
};

}  // namespace bc
