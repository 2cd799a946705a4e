/*
 * Runs every sound as a voice with its own game-time clock and mirrors it on a mixer channel when
 * one is free. A play takes a voice slot and perhaps a channel, the hook in the input phase moves
 * the clocks and ends finished voices, and ending one gives both back for reuse. Changes to pause,
 * pitch, volume and mute reach the device through the sync step, which calls the mixer only when a
 * value differs from the one last sent.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixer.h"
#include "platform/audio/SilentMixer.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Float frame times summed over a clip land a hair short of its length.
constexpr double kEndTolerance = 1e-6;
// A source's pitch may go down to 0, but a mixer play takes no less than 0.1. Such a sound starts
// at 0.1 and is then held paused by sync while its pitch is 0.
constexpr float kMinDevicePitch = 0.1f;

std::filesystem::path assetsRootFor(World& world, const AudioOptions& o) {
    if (!o.assetsRoot.empty()) return o.assetsRoot;
    if (const SceneLoader* loader = world.service<SceneLoader>()) return loader->assetsRoot();
    return "assets";
}

// An infinite or NaN pitch reads as 1, so it cannot spoil a voice's position.
float pitchOf(const AudioSource& s) {
    return std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.f, AudioService::kMaxPitch) : 1.f;
}

// Falls back to a silent mixer when no device opens, so the service has a mixer to call either
// way. At least one channel is requested.
std::unique_ptr<AudioMixer> openMixer(const AudioOptions& o) {
    const int channels = std::max(o.channels, 1);
    if (o.mute) {
        spdlog::info("audio: muted, sounds run without a device");
        return std::make_unique<SilentMixer>(channels);
    }
    std::string why;
    if (auto sdl = SdlMixer::open(channels, o.frequency, &why)) {
        spdlog::info("audio: {}, {} channels", sdl->name(), sdl->channelCount());
        return sdl;
    }
    spdlog::warn("audio: no device ({}), sounds run silently", why);
    return std::make_unique<SilentMixer>(channels);
}

}  // namespace

// The hook holds a shared pointer to self_ rather than the service, because the world may still
// run it after the service is gone. Channels are pushed from high to low, so channel 0 is handed
// out first.
AudioService::AudioService(World& world, AudioOptions options)
    : world_(world),
      self_(std::make_shared<AudioService*>(this)),
      clips_(assetsRootFor(world, options)),
      mixer_(openMixer(options)) {
    const int channels = mixer_->channelCount();
    freeChannels_.reserve(static_cast<std::size_t>(channels));
    for (int c = channels - 1; c >= 0; --c)
        freeChannels_.push_back(c);
    voices_.reserve(static_cast<std::size_t>(channels) * 4);
    freeVoices_.reserve(voices_.capacity());
    active_.reserve(voices_.capacity());
    applyMaster();
    world.addHook(FramePhase::Input, [self = self_](World&) {
        if (*self) (*self)->update();
    });
    world.setService(this);
}

// Clearing self_ turns the hook into a no-op. The voices end here while the mixer still exists,
// and the world's entry is cleared only if it still names this service.
AudioService::~AudioService() {
    *self_ = nullptr;
    while (!active_.empty())
        endVoice(active_.back());
    if (world_.service<AudioService>() == this) world_.setService<AudioService>(nullptr);
}

// A grown library means this call loaded the clip, so the device data is prepared once and not on
// every lookup.
const AudioClip* AudioService::clip(std::string_view path) {
    const std::size_t before = clips_.size();
    const AudioClip* c = clips_.get(path);
    if (c && clips_.size() != before) mixer_->prepare(*c);
    return c;
}

void AudioService::pauseAll(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (const std::uint32_t i : active_)
        sync(voices_[i]);
}

void AudioService::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    applyMaster();
}

// The enabled count is clamped to the existing one, so a listener must report its creation before
// its enabling. With 0 existing, an enable report would be clamped back to 0 and lost.
void AudioService::changeListeners(int existing, int enabled) {
    listeners_ = std::max(listeners_ + existing, 0);
    enabledListeners_ = std::clamp(enabledListeners_ + enabled, 0, listeners_);
    applyMaster();
}

// appliedMaster_ starts at -1, which no real volume equals, so the first call reaches the mixer.
void AudioService::applyMaster() {
    const float master = heard() ? volume_ : 0.f;
    if (master == appliedMaster_) return;
    appliedMaster_ = master;
    mixer_->setMasterVolume(master);
}

// Returns an empty id for a foreign clip or one without a positive length. A voice that finds no
// free channel keeps -1 for its whole life: it runs its clock unheard, even if a channel frees up
// later.
VoiceId AudioService::play(AudioSource& owner, const AudioClip& clip, bool main, float volumeScale) {
    if (!clips_.owns(&clip) || !(clip.length() > 0.f)) return {};
    std::uint32_t index;
    if (!freeVoices_.empty()) {
        index = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    Voice& v = voices_[index];
    v.owner = &owner;
    v.clip = &clip;
    v.position = 0.0;
    // Remembered so that update adds no time to a voice in the frame it started.
    v.startFrame = world_.time().framesBegun();
    v.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 1.f;
    v.live = true;
    v.main = main;
    v.pausedBySource = false;
    v.activeSlot = static_cast<std::uint32_t>(active_.size());
    active_.push_back(index);
    v.channel = -1;
    if (!freeChannels_.empty()) {
        v.channel = freeChannels_.back();
        freeChannels_.pop_back();
        v.deviceLoop = main && owner.loop;
        // The volume belongs to the channel, so it is set before the sound starts.
        v.deviceVolume = volumeOf(v);
        mixer_->setVolume(v.channel, v.deviceVolume);
        mixer_->play(v.channel, clip, std::max(pitchOf(owner), kMinDevicePitch), v.deviceLoop);
        // The mixer starts a play unpaused, so the mirror says so, and sync then pauses the
        // channel at once if the game is paused or frozen.
        v.devicePaused = false;
        sync(v);
    }
    return {index, v.generation};
}

// The product is capped at 1: a source at 0.5 with a scale of 3 gives 1.5 and plays at 1.
float AudioService::volumeOf(const Voice& v) {
    const AudioSource& s = *v.owner;
    if (s.mute) return 0.f;
    const float sourceVolume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.f, 1.f) : 1.f;
    return std::min(sourceVolume * v.volumeScale, 1.f);
}

void AudioService::sync(Voice& v) {
    if (v.channel >= 0) sync(v, pitchOf(*v.owner), world_.time().timeScale() <= 0.f);
}

// Needs a voice that has a channel; the callers check this first.
void AudioService::sync(Voice& v, float pitch, bool frozen) {
    // At time scale 0 the clocks stand still, so the device holds the channel where it is.
    const bool paused = paused_ || v.pausedBySource || frozen || pitch <= 0.f;
    if (paused != v.devicePaused) {
        v.devicePaused = paused;
        mixer_->setPaused(v.channel, paused);
    }
    const float volume = volumeOf(v);
    if (volume != v.deviceVolume) {
        v.deviceVolume = volume;
        mixer_->setVolume(v.channel, volume);
    }
}

void AudioService::update() {
    const Time& t = world_.time();
    const double dt = t.deltaTime();
    const bool frozen = t.timeScale() <= 0.f;
    // Backwards, so a voice that ends swaps in one already visited.
    for (std::size_t k = active_.size(); k-- > 0;) {
        const std::uint32_t index = active_[k];
        Voice& v = voices_[index];
        const AudioSource& s = *v.owner;
        const float pitch = pitchOf(s);
        // The clock runs at the speed of the pitch: a frame of 0.02 s at pitch 1.5 moves the
        // position by 0.03 s.
        if (!paused_ && !v.pausedBySource && v.startFrame != t.framesBegun()) v.position += dt * pitch;
        const double length = v.clip->length();
        if (v.position + kEndTolerance >= length) {
            if (!(v.main && s.loop)) {
                endVoice(index);
                continue;
            }
            // Keeps the overshoot, so a 2 s loop that reaches 2.01 goes on from 0.01. A position
            // of 1.9999995 already counts as the end but is left unchanged by fmod, so the next
            // line sets it to 0.
            v.position = std::fmod(v.position, length);
            if (v.position + kEndTolerance >= length) v.position = 0.0;
            // Loop switched on after the play: the device ran the clip once, so it starts again, looping.
            if (v.channel >= 0 && !v.deviceLoop) {
                v.deviceLoop = true;
                mixer_->play(v.channel, *v.clip, std::max(pitch, kMinDevicePitch), true);
                v.devicePaused = false;
            }
        }
        if (v.channel >= 0) sync(v, pitch, frozen);
    }
}

// Raising the generation makes every id handed out for this voice stale, and 0 is skipped because
// it means no voice. The last active entry fills the gap: ending voice 4 in [4, 7, 9] leaves [9,
// 7], and voice 9 must learn its new slot or its own ending would remove the wrong entry.
void AudioService::endVoice(std::uint32_t index) {
    Voice& v = voices_[index];
    if (!v.live) return;
    if (v.channel >= 0) {
        mixer_->stop(v.channel);
        freeChannels_.push_back(v.channel);
        v.channel = -1;
    }
    v.live = false;
    v.owner = nullptr;
    v.clip = nullptr;
    if (++v.generation == 0) v.generation = 1;
    const std::uint32_t slot = v.activeSlot;
    active_[slot] = active_.back();
    voices_[active_[slot]].activeSlot = slot;
    active_.pop_back();
    freeVoices_.push_back(index);
}

// Slots are reused, so the index alone is not enough: the generation tells an old id from the
// sound now in its slot.
const AudioService::Voice* AudioService::live(VoiceId id) const {
    if (!id || id.index >= voices_.size()) return nullptr;
    const Voice& v = voices_[id.index];
    return v.live && v.generation == id.generation ? &v : nullptr;
}

void AudioService::stop(VoiceId id) {
    if (live(id)) endVoice(id.index);
}

// Goes backwards because endVoice moves the last entry into the freed slot, and that entry has
// already been checked.
void AudioService::stopAll(const AudioSource& owner) {
    for (std::size_t k = active_.size(); k-- > 0;)
        if (voices_[active_[k]].owner == &owner) endVoice(active_[k]);
}

void AudioService::setPaused(const AudioSource& owner, bool paused) {
    for (const std::uint32_t i : active_) {
        Voice& v = voices_[i];
        if (v.owner != &owner || v.pausedBySource == paused) continue;
        v.pausedBySource = paused;
        sync(v);
    }
}

// A pause of the whole game is not looked at here, so the answer stays true during pauseAll.
bool AudioService::isPlaying(VoiceId id) const {
    const Voice* v = live(id);
    return v && !v->pausedBySource;
}

double AudioService::position(VoiceId id) const {
    const Voice* v = live(id);
    return v ? v->position : 0.0;
}

int AudioService::channel(VoiceId id) const {
    const Voice* v = live(id);
    return v ? v->channel : -1;
}

}  // namespace bc
