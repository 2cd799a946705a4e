#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"

// The audio service beside SDL_mixer doing the same work by hand, on SDL's silent "dummy" driver.
namespace {

// The benchmarks build with no assets path of their own: the game's assets sit two folders up.
const std::string kAssets =
    (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string();
const std::string kClick = "sounds/click.wav";

std::unique_ptr<bc::AudioService> dummyService(bc::World& w, bool mute = false) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bc::AudioOptions o;
    o.assetsRoot = kAssets;
    o.mute = mute;
    return std::make_unique<bc::AudioService>(w, o);
}

bc::AudioSource& speaker(bc::World& w, bool loop) {
    auto& s = w.createObject("Speaker").addComponent<bc::AudioSource>();
    s.playOnAwake = false;
    s.loop = loop;
    s.clip.path = kClick;
    s.play();
    return s;
}

// SDL_mixer opened as the service opens it, for the raw baselines.
struct RawMixer {
    RawMixer() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0);
        Mix_AllocateChannels(32);
    }
    ~RawMixer() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Start a sound and stop it: AudioSource::play / stop against Mix_PlayChannel / Mix_HaltChannel.
void BM_AudioSourcePlayStop(benchmark::State& state) {
    bc::World w;
    auto audio = dummyService(w);
    bc::AudioSource& s = speaker(w, false);
    for (auto _ : state) {
        s.play();
        s.stop();
    }
    benchmark::DoNotOptimize(s.isPlaying());
}
BENCHMARK(BM_AudioSourcePlayStop);

void BM_RawMixPlayHalt(benchmark::State& state) {
    RawMixer mixer;
    Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + kClick).c_str());
    for (auto _ : state) {
        Mix_PlayChannel(0, chunk, 0);
        Mix_HaltChannel(0);
    }
    benchmark::DoNotOptimize(Mix_Playing(0));
    Mix_FreeChunk(chunk);
}
BENCHMARK(BM_RawMixPlayHalt);

// One frame with N sounds playing: the service's clocks and device sync, against setting each channel's
// volume and reading its state by hand (what a loop that mirrors sources every frame would do).
void BM_AudioFrameVoices(benchmark::State& state) {
    bc::World w;
    auto audio = dummyService(w);
    for (int i = 0; i < state.range(0); ++i)
        speaker(w, true);
    for (auto _ : state)
        w.frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrameVoices)->Arg(32);

void BM_RawMixFrameChannels(benchmark::State& state) {
    RawMixer mixer;
    Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + kClick).c_str());
    const int n = static_cast<int>(state.range(0));
    for (int c = 0; c < n; ++c)
        Mix_PlayChannel(c, chunk, -1);
    bc::World w;  // the same empty frame around it
    int playing = 0;
    for (auto _ : state) {
        w.frame(1.f / 60.f);
        for (int c = 0; c < n; ++c) {
            Mix_Volume(c, MIX_MAX_VOLUME);
            playing += Mix_Playing(c);
        }
    }
    benchmark::DoNotOptimize(playing);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunk);
}
BENCHMARK(BM_RawMixFrameChannels)->Arg(32);

// Many sounds with no device: the game-time clocks alone.
void BM_AudioFrameSilentVoices(benchmark::State& state) {
    bc::World w;
    bc::AudioOptions o;
    o.assetsRoot = kAssets;
    o.mute = true;
    bc::AudioService audio(w, o);
    for (int i = 0; i < state.range(0); ++i)
        speaker(w, true);
    for (auto _ : state)
        w.frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioFrameSilentVoices)->Arg(1000);

// Reading and checking a clip (what the silent mixer needs), against Mix_LoadWAV, which also converts the
// samples to the device format (the service does that once per clip, when it first loads).
void BM_AudioClipLoad(benchmark::State& state) {
    for (auto _ : state) {
        bc::AudioClipLibrary lib(kAssets);
        benchmark::DoNotOptimize(lib.get(kClick));
    }
}
BENCHMARK(BM_AudioClipLoad);

void BM_RawMixLoadWav(benchmark::State& state) {
    RawMixer mixer;
    for (auto _ : state) {
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + kClick).c_str());
        benchmark::DoNotOptimize(chunk);
        Mix_FreeChunk(chunk);
    }
}
BENCHMARK(BM_RawMixLoadWav);

}  // namespace
