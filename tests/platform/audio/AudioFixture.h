#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "tests/platform/device/CapturedLog.h"

namespace bc::test {

inline const std::string kSounds = std::string(BC_FIXTURES) + "/audio";
inline const std::string kHalf = "sounds/half-mono8.wav";       // 0.5 s, 8 kHz mono 8-bit
inline const std::string kTenth = "sounds/tenth-stereo16.wav";  // 0.1 s, 12 kHz stereo 16-bit

// Where the sound goes: SDL_mixer on SDL's silent "dummy" driver (a real device with real timing), the
// silent mixer of a muted service, and the fallback when no driver opens.
enum class Backend { DummyDevice, Muted, NoDevice };

inline std::string backendName(Backend b) {
    switch (b) {
        case Backend::DummyDevice:
            return "DummyDevice";
        case Backend::Muted:
            return "Muted";
        case Backend::NoDevice:
            return "NoDevice";
    }
    return "?";
}

inline std::unique_ptr<AudioService> makeService(World& w, Backend b, int channels = 32) {
    // SDL reads the driver's name when its audio starts, which each service does anew.
    setenv("SDL_AUDIODRIVER", b == Backend::NoDevice ? "no-such-driver" : "dummy", 1);
    AudioOptions o;
    o.assetsRoot = kSounds;
    o.mute = b == Backend::Muted;
    o.channels = channels;
    return std::make_unique<AudioService>(w, o);
}

class AudioTest : public testing::TestWithParam<Backend> {
  protected:
    // The service goes before the world, as it may in the game: the sources left must then do nothing.
    void SetUp() override { audio = makeService(world, GetParam()); }

    // A source on an object of its own; plays at once unless told otherwise.
    AudioSource& source(const std::string& clip, bool playOnAwake = true, bool loop = false,
                        float pitch = 1.f) {
        auto s = std::make_unique<AudioSource>();
        s->clip.path = clip;
        s->playOnAwake = playOnAwake;
        s->loop = loop;
        s->pitch = pitch;
        GameObject& o = world.createObject("Speaker", &holder.transform());
        return static_cast<AudioSource&>(o.addComponent(std::move(s)));
    }
    float lengthOf(const std::string& clip) {
        const AudioClip* c = audio->clip(clip);
        return c ? c->length() : 0.f;
    }
    // Game seconds from now until the source stops playing, in frames of 1/60 s (at most `limit`).
    double playingFor(const AudioSource& s, double limit = 5.0) {
        const double start = world.time().time();
        while (s.isPlaying() && world.time().time() - start < limit)
            world.frame(kFrame);
        return world.time().time() - start;
    }

    static constexpr float kFrame = 1.f / 60.f;

    CapturedLog log;
    World world;
    GameObject& holder = world.createObject("Speakers");
    std::unique_ptr<AudioService> audio;
};

}  // namespace bc::test
