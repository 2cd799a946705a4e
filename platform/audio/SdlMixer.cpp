/*
 * Plays clips by converting their PCM to the open device's format and handing the result to
 * SDL_mixer channels. `open` starts the audio subsystem and the device, and a `Device` then owns
 * both and undoes them when destroyed. `play` and `prepare` go through `chunkFor`, which keeps
 * each conversion by clip and pitch step, so a repeated sound costs only a lookup. A playing
 * channel reads straight from that kept memory, so channels are halted before it is freed.
 */
#include "platform/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/audio/AudioClip.h"

namespace bc {

namespace {

constexpr int kMinPitchStep = 10;   // 0.1
constexpr int kMaxPitchStep = 300;  // 3
constexpr int kChunkSamples = 1024;

// Pitch in whole hundredths: 1.234 becomes step 123, and 0.05 is raised to 10. Rounding lets
// nearly equal pitches share one conversion, and the upper bound keeps a step within the 16 bits
// `chunkFor` gives it.
int pitchStep(float pitch) {
    return std::clamp(static_cast<int>(std::lround(pitch * 100.f)), kMinPitchStep, kMaxPitchStep);
}
// Maps 0..1 onto SDL_mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: SDL_mixer
// takes a negative volume as a query and would change nothing.
int toMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

// The open device and the audio subsystem under it, closed together.
struct SdlMixer::Device {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The order is fixed: channels stop, then the device closes, then the subsystem beneath it is
    // released.
    ~Device() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

void SdlMixer::ChunkFree::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
}

std::unique_ptr<SdlMixer> SdlMixer::open(int channels, int frequency, std::string* error) {
    auto failed = [&](std::string why) -> std::unique_ptr<SdlMixer> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return failed(SDL_GetError());
    // SDL_mixer marks a paused channel with the tick count of the pause, so a pause in SDL's first
    // millisecond (tick 0) would not hold: the clock is let past it before any sound can start.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int f = 0, ch = 0;
    Uint16 format = 0;
    // A non-zero count means the device is already open elsewhere; only the subsystem reference
    // taken above is given back.
    if (Mix_QuerySpec(&f, &format, &ch) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed("the audio device is already open for another audio service");
    }
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, kChunkSamples, nullptr, 0) != 0) {
        // Copied before the subsystem is released, because the message lives in SDL's own buffer,
        // which later calls may overwrite.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed(why);
    }
    auto device = std::make_unique<Device>();
    Mix_QuerySpec(&device->frequency, &device->format, &device->channels);
    // At least one channel is asked for, and the count really allocated becomes the range that
    // `valid` checks.
    const int allocated = Mix_AllocateChannels(std::max(channels, 1));
    return std::unique_ptr<SdlMixer>(new SdlMixer(std::move(device), allocated));
}

SdlMixer::SdlMixer(std::unique_ptr<Device> device, int channels)
    : device_(std::move(device)),
      channels_(channels),
      name_(fmt::format("SDL_mixer on \"{}\", {} Hz",
                        SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
                        device_->frequency)) {}

SdlMixer::~SdlMixer() {
    // Halting comes first so that no channel is still reading a chunk when the map is cleared, and
    // both happen while the device is open.
    Mix_HaltChannel(-1);
    chunks_.clear();
}

// Returns the clip as a device-format chunk, converting on first use, or null when there is
// nothing to play. At step 200 a 22050 Hz clip is read as 44100 Hz, so it lasts half as long and
// sounds an octave higher.
Mix_Chunk* SdlMixer::chunkFor(const AudioClip& clip, int step) {
    // The step fills the low 16 bits and the clip id sits above it: id 5 at step 100 gives 5 *
    // 65536 + 100 = 327780.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(clip.id()) << 16) | static_cast<std::uint64_t>(step);
    // An entry may hold a null chunk, left by a failed conversion, so the failure is neither
    // retried nor logged again.
    if (const auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk.get();
    const auto samples = clip.samples();
    if (samples.empty()) return nullptr;
    // A pitch is a play at another rate: read the clip as if it were recorded at rate × pitch.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip.sampleRate() * (step / 100.0))));
    const SDL_AudioFormat sourceFormat = clip.bitsPerSample() == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, sourceFormat, static_cast<Uint8>(clip.channels()), sourceRate,
                          device_->format, static_cast<Uint8>(device_->channels), device_->frequency) < 0) {
        spdlog::error("{}: cannot be converted for the audio device: {}", clip.path(), SDL_GetError());
        chunks_.emplace(key, DeviceChunk{});
        return nullptr;
    }
    DeviceChunk d;
    // SDL converts in place, so the buffer must have room for the largest intermediate stage, not
    // just for the input.
    d.pcm.resize(samples.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(d.pcm.data(), samples.data(), samples.size());
    cvt.buf = d.pcm.data();
    cvt.len = static_cast<int>(samples.size());
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        spdlog::error("{}: cannot be converted for the audio device: {}", clip.path(), SDL_GetError());
        chunks_.emplace(key, DeviceChunk{});
        return nullptr;
    }
    // Cut to the converted length before the chunk is made, since the chunk borrows both this
    // pointer and this size.
    d.pcm.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : samples.size());
    d.chunk.reset(Mix_QuickLoad_RAW(d.pcm.data(), static_cast<Uint32>(d.pcm.size())));
    Mix_Chunk* chunk = d.chunk.get();
    chunks_.emplace(key, std::move(d));  // moving the vector keeps its buffer where the chunk points
    return chunk;
}

void SdlMixer::prepare(const AudioClip& clip) {
    // Only normal pitch is converted ahead; any other step is converted at its first `play`.
    chunkFor(clip, pitchStep(1.f));
}

void SdlMixer::play(int channel, const AudioClip& clip, float pitch, bool loop) {
    if (!valid(channel)) return;
    Mix_Chunk* chunk = chunkFor(clip, pitchStep(pitch));
    // With nothing to play, the channel is silenced rather than left with its previous sound.
    if (!chunk) {
        Mix_HaltChannel(channel);
        return;
    }
    // The last argument counts repeats after the first play: -1 loops without end, 0 plays once.
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixer::stop(int channel) {
    if (valid(channel)) Mix_HaltChannel(channel);
}

void SdlMixer::setPaused(int channel, bool paused) {
    if (!valid(channel)) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlMixer::setVolume(int channel, float volume) {
    if (valid(channel)) Mix_Volume(channel, toMixVolume(volume));
}

void SdlMixer::setMasterVolume(float volume) {
    Mix_MasterVolume(toMixVolume(volume));
}

bool SdlMixer::sounding(int channel) const {
    return valid(channel) && Mix_Playing(channel) != 0;
}
bool SdlMixer::paused(int channel) const {
    // SDL_mixer keeps the pause mark on a halted channel.
    return sounding(channel) && Mix_Paused(channel) != 0;
}
float SdlMixer::volume(int channel) const {
    // Passing -1 reads the volume without setting it. The answer comes in steps of 1/128, so 0.3
    // is stored as 38 and read back as 0.296875.
    return valid(channel) ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME : 0.f;
}
float SdlMixer::masterVolume() const {
    return static_cast<float>(Mix_MasterVolume(-1)) / MIX_MAX_VOLUME;
}

}  // namespace bc
