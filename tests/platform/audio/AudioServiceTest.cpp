/*
 * Exercises the audio service together with its sources, listeners and mixer, mostly once per
 * backend so that the device and the silent mixers must behave alike. Sources find the service
 * through their world, and their clocks move with game frames rather than with the device. The
 * service can be destroyed before the world, and sources must then fall quiet without failing.
 * Further tests cover opening the device, calling operations by name, the start of a clock within
 * a frame and setup from scene text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "AudioFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTypes.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/reflect/TypeRegistry.h"

using namespace bc;
using namespace bc::test;

namespace {

// Counts the captured log lines that contain the text.
std::size_t linesWith(std::string_view text) {
    const auto lines = Log::lines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

struct Opening {
    Backend backend;
    bool device;
    const char* line;  // the one line the service writes
};
// The driver name in the last line is the one makeService puts into the environment for that
// backend.
const Opening kOpenings[] = {
    {Backend::DummyDevice, true, "audio: SDL_mixer on \"dummy\""},
    {Backend::Muted, false, "audio: muted"},
    {Backend::NoDevice, false, "audio: no device (Audio target 'no-such-driver' not available)"},
};

// The requested 8 channels must exist with or without a device, since the silent mixer stands in
// for the real one.
TEST(AudioService, OpensTheDeviceOrFallsBackToTheSilentMixerWithOneLine) {
    for (const Opening& o : kOpenings) {
        SCOPED_TRACE(backendName(o.backend));
        CapturedLog capture;
        World w;
        auto audio = makeService(w, o.backend, 8);
        EXPECT_EQ(audio->hasDevice(), o.device);
        EXPECT_EQ(audio->mixer().channelCount(), 8);
        EXPECT_EQ(w.service<AudioService>(), audio.get());
        // Counting the common prefix as well as the full line proves that nothing else was
        // reported beside it.
        EXPECT_EQ(linesWith("audio:"), 1u);
        EXPECT_EQ(linesWith(o.line), 1u);
        audio.reset();
        EXPECT_EQ(w.service<AudioService>(), nullptr);
        w.advance(0.1);  // its frame hook outlives it and must do nothing
    }
}

// The second service still works but falls back to having no device, and says why in the log.
TEST(AudioService, OnlyOneServiceHoldsTheDevice) {
    World a, b;
    auto first = makeService(a, Backend::DummyDevice);
    CapturedLog capture;
    auto second = makeService(b, Backend::DummyDevice);
    EXPECT_TRUE(first->hasDevice());
    EXPECT_FALSE(second->hasDevice());
    EXPECT_EQ(linesWith("already open"), 1u);
    // The loser goes first, then the holder; after that a new service must be able to open the
    // device.
    second.reset();
    first.reset();
    EXPECT_TRUE(makeService(b, Backend::DummyDevice)->hasDevice()) << "the device is free again";
}

// Gives the suite its own name; the setup and the backend parameter come from the fixture.
class Service : public AudioTest {};

// For a missing or unreadable clip, each call on a source must be harmless and leave it silent, at
// time 0 and without a channel.
TEST_P(Service, SourcesWithoutAClipAreSilentAndNeverFail) {
    for (const std::string path : {"", "sounds/none.wav", "sounds/truncated.wav", "sounds/text.wav"}) {
        SCOPED_TRACE(path);
        // One source loops and plays on awake, the other is driven by hand, so both ways of
        // starting meet the bad clip.
        AudioSource& a = source(path, true, true);
        AudioSource& b = source(path);
        b.play();
        b.playOneShot(path);
        // The overload that takes a clip pointer must accept null too.
        b.playOneShot(nullptr);
        b.pause();
        b.unPause();
        world.advance(0.1);
        for (const AudioSource* s : {&a, &b}) {
            EXPECT_FALSE(s->isPlaying());
            EXPECT_EQ(s->time(), 0.f);
            EXPECT_EQ(s->channel(), -1);
        }
        EXPECT_EQ(a.resolvedClip(), nullptr);
        b.stop();
        EXPECT_EQ(audio->voiceCount(), 0u);
        // An empty path is left out because it would be found in any line, and because it is not a
        // load error.
        if (!path.empty()) {
            EXPECT_EQ(linesWith(path), 1u) << "one load error, however many sources";
        }
    }
    // Three of the four paths are errors, and the library keeps them across the passes.
    EXPECT_EQ(audio->clips().errors().size(), 3u);
}

// The source loops, so it would still be playing if anything but the loss of the service had
// silenced it. Calls made without a service have no effect, and are not stored up for the next
// one.
TEST_P(Service, WithoutTheServiceSourcesDoNothing) {
    AudioSource& s = source(kHalf, true, true);
    ASSERT_TRUE(s.isPlaying());
    audio.reset();
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOneShot(kTenth);
    s.pause();
    s.stop();
    AudioSource& late = source(kHalf);
    EXPECT_FALSE(late.isPlaying());
    EXPECT_EQ(late.resolvedClip(), nullptr);
    world.advance(0.1);
    audio = makeService(world, GetParam());
    EXPECT_FALSE(s.isPlaying()) << "a new service knows nothing of the old one's sounds";
    // The source recovers by being played again; it does not have to be rebuilt.
    s.play();
    EXPECT_TRUE(s.isPlaying());
}

// A clip pointer belongs to the library that loaded it. A one-shot with a foreign pointer starts
// no voice, while setClip followed by play looks the clip up again by path in this service's own
// library.
TEST_P(Service, ClipsOfAnotherServiceAreRefused) {
    World other;
    AudioService elsewhere(other, AudioOptions{kSounds, true});
    AudioSource& s = source(kHalf, false);
    s.playOneShot(elsewhere.clip(kTenth));
    EXPECT_EQ(audio->voiceCount(), 0u);
    s.setClip(elsewhere.clip(kTenth));
    s.play();
    EXPECT_TRUE(s.isPlaying()) << "by its path, the clip is this service's own";
    EXPECT_NE(s.resolvedClip(), elsewhere.clip(kTenth));
}

TEST_P(Service, PitchAndVolumeOutOfRangeAreHeldToIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Odd {
        float pitch, volume;
        float clockRate;  // game seconds of clip per game second
        float channelVolume;
    };
    // Pitch is held to 0 through 3 and volume to 0 through 1, so pitch 10 runs the clock at 3 and
    // volume 5 plays at 1. A NaN counts as 1 for either value.
    for (const Odd& o : {Odd{-1.f, 1.f, 0.f, 1.f}, Odd{0.f, 1.f, 0.f, 1.f}, Odd{10.f, 1.f, 3.f, 1.f},
                         Odd{nan, 1.f, 1.f, 1.f}, Odd{1.f, 5.f, 1.f, 1.f}, Odd{1.f, -2.f, 1.f, 0.f},
                         Odd{1.f, nan, 1.f, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << o.pitch << ", volume " << o.volume);
        // Not played on awake, so the volume set on the next line is in place before the sound
        // starts.
        AudioSource& s = source(kHalf, false, true, o.pitch);
        s.volume = o.volume;
        s.play();
        world.advance(0.1);
        // The fastest row reaches 0.3 s of clip, still inside the 0.5 s sound, so looping does not
        // wrap the expected time.
        EXPECT_NEAR(s.time(), 0.1f * o.clockRate, 1e-3f);
        // The tolerance is there because SDL_mixer stores volume in whole steps from 0 to 128, so
        // a fraction may come back slightly off.
        EXPECT_NEAR(audio->mixer().volume(s.channel()), o.channelVolume, 0.01f);
        EXPECT_EQ(audio->mixer().paused(s.channel()), o.clockRate == 0.f)
            << "a clock that stands holds the channel";
        // Ends this row's looping sound before the next row starts its own.
        world.destroyImmediate(s.gameObject());
    }
}

// The master volume reaches the mixer if a listener is enabled or if there is none at all. It
// drops to 0 when listeners exist but none is active, whether the component is disabled or its
// object is switched off.
TEST_P(Service, ListenersGateTheMasterVolume) {
    audio->setVolume(0.6f);
    EXPECT_NEAR(audio->mixer().masterVolume(), 0.6f, 0.01f) << "with no listener at all, sound is heard";
    GameObject& ears = world.createObject("Ears");
    auto& listener = ears.addComponent<AudioListener>();
    EXPECT_NEAR(audio->mixer().masterVolume(), 0.6f, 0.01f);
    listener.setEnabled(false);
    EXPECT_EQ(audio->mixer().masterVolume(), 0.f);
    EXPECT_FALSE(audio->heard());
    listener.setEnabled(true);
    // The static setter works on the world's service, so it replaces the 0.6 set above.
    AudioListener::setVolume(world, 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(world), 0.3f);
    EXPECT_NEAR(audio->mixer().masterVolume(), 0.3f, 0.01f);
    ears.setActive(false);
    EXPECT_EQ(audio->mixer().masterVolume(), 0.f);
    // Removing the last listener brings the sound back at the stored 0.3, as the volume itself was
    // kept while it was gated.
    world.destroyImmediate(ears);
    EXPECT_NEAR(audio->mixer().masterVolume(), 0.3f, 0.01f);
}

// Pausing through the listener freezes the source's clock and holds its mixer channel. After
// release the clock counts from where it stood, so 0.3 s paused and 0.3 s running give 0.3.
TEST_P(Service, ListenerPauseStopsTheWholeGamesClocks) {
    // Looping: the device plays in real time, and a loaded machine must not see the clip end on it.
    AudioSource& s = source(kHalf, true, true);
    AudioListener::setPause(world, true);
    EXPECT_TRUE(audio->allPaused());
    EXPECT_TRUE(AudioListener::pause(world));
    world.advance(0.3);
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_TRUE(audio->mixer().paused(s.channel()));
    AudioListener::setPause(world, false);
    world.advance(0.3);
    EXPECT_NEAR(s.time(), 0.3f, 1e-3f);
    audio.reset();
    // Without a service the setters have nothing to store into, so the getters report not paused
    // and volume 0.
    AudioListener::setPause(world, true);
    AudioListener::setVolume(world, 0.5f);
    EXPECT_FALSE(AudioListener::pause(world)) << "without a service there is nothing to pause";
    EXPECT_EQ(AudioListener::volume(world), 0.f);
}

// Scene data and events can reach these types by name alone, so the field and operation names are
// part of the contract and renaming one breaks this test.
TEST_P(Service, OperationsByName) {
    TypeRegistry registry;
    registerAudioTypes(registry);
    const ComponentType* type = registry.find("AudioSource");
    ASSERT_NE(type, nullptr);
    for (const char* f : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute"})
        EXPECT_NE(type->findField(f), nullptr) << f;
    AudioSource& s = source(kHalf, false);
    // The argument's kind has to match what the operation declares; the default argument stands
    // for an operation that takes none. A failed ASSERT leaves just this lambda, so the test
    // itself carries on.
    auto call = [&](const char* name, const Argument& arg = {}) {
        const Operation* op = type->findOperation(name);
        ASSERT_NE(op, nullptr) << name;
        EXPECT_EQ(op->arg, arg.kind) << name;
        op->invoke(s, *op, arg);
    };
    call("SetLoop", Argument::of(true));
    call("SetVolume", Argument::of(0.5f));
    call("SetPitch", Argument::of(2.f));
    call("SetMute", Argument::of(true));
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.volume, 0.5f);
    EXPECT_EQ(s.pitch, 2.f);
    EXPECT_TRUE(s.mute);
    call("Play");
    EXPECT_TRUE(s.isPlaying());
    call("PlayOneShot", Argument::of(kTenth));
    // The one-shot sounds beside the source's own clip and has its own voice.
    EXPECT_EQ(audio->voiceCount(), 2u);
    call("Pause");
    EXPECT_FALSE(s.isPlaying());
    call("UnPause");
    EXPECT_TRUE(s.isPlaying());
    call("Stop");
    // Stop ends the one-shot along with the main sound.
    EXPECT_EQ(audio->voiceCount(), 0u);

    const ComponentType* listenerType = registry.find("AudioListener");
    ASSERT_NE(listenerType, nullptr);
    auto& listener = world.createObject("Ears").addComponent<AudioListener>();
    const Operation* pause = listenerType->findOperation("SetPause");
    const Operation* volume = listenerType->findOperation("SetVolume");
    ASSERT_TRUE(pause && volume);
    // The operation is invoked on a listener but changes the service, so it affects the whole
    // world.
    pause->invoke(listener, *pause, Argument::of(true));
    volume->invoke(listener, *volume, Argument::of(0.25f));
    EXPECT_TRUE(audio->allPaused());
    EXPECT_FLOAT_EQ(audio->volume(), 0.25f);
}

// Runs the suite once per backend and uses the backend's name as the test's suffix.
INSTANTIATE_TEST_SUITE_P(Backends, Service,
                         testing::Values(Backend::DummyDevice, Backend::Muted, Backend::NoDevice),
                         [](const auto& info) { return backendName(info.param); });

// A source started by a hook ahead of the service's own must not have the rest of that frame added
// to its clock. After four frames it still reads 0, and the fifth brings it to 1/60 s.
TEST(AudioService, ASoundStartedEarlyInAFrameStartsItsClockNextFrame) {
    World w;
    // The hook captures this pointer by reference, so it must be filled in before the world is
    // stepped.
    AudioSource* s = nullptr;
    // An input hook that runs before the service's own, as the input service's taps may.
    w.addHook(FramePhase::Input, [&](World& world) {
        if (world.time().frameCount() == 3) s->play();
    });
    // Made after the hook was added, so that within the input phase the service's own hook runs
    // second.
    auto audio = makeService(w, Backend::Muted);
    s = &w.createObject("Tap").addComponent<AudioSource>();
    s->clip.path = kHalf;
    s->playOnAwake = false;
    w.advance(4.0 / 60.0);
    ASSERT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.f);
    w.frame(1.f / 60.f);
    EXPECT_FLOAT_EQ(s->time(), 1.f / 60.f);
}

TEST(AudioService, SceneFilesSetSourcesUpAndTheLoadersAssetsFolderIsTheDefault) {
    TypeRegistry registry;
    registerAudioTypes(registry);
    const ProjectSettings project;
    World w(project.toWorldSettings());
    SceneLoader loader(w, registry, project, kSounds);
    // Must come before the service is built, which without options of its own takes its assets
    // folder from the loader registered here.
    w.setService(&loader);  // as the app does
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioService audio(w);
    EXPECT_EQ(audio.clips().assetsRoot(), kSounds);
    const LoadResult r = loader.loadSceneText(R"({"objects": [
        {"name": "Radio", "components": [{"type": "AudioSource",
            "fields": {"clip": "sounds/half-mono8.wav", "loop": true, "volume": 0.5, "pitch": 2}}]},
        {"name": "Bell", "components": [{"type": "AudioSource",
            "fields": {"clip": "sounds/tenth-stereo16.wav", "playOnAwake": false}}]},
        {"name": "Ears", "components": [{"type": "AudioListener"}]}]})",
                                              "scene.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    auto* radio = w.find("Radio")->getComponent<AudioSource>();
    auto* bell = w.find("Bell")->getComponent<AudioSource>();
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_FALSE(bell->isPlaying());
    EXPECT_NE(bell->resolvedClip(), nullptr) << "loaded when the scene started, ahead of its first play";
    w.advance(1.0);
    EXPECT_TRUE(radio->isPlaying());
    // At pitch 2, one second of game time plays 2 s of clip, and the remainder over its 0.5 s
    // length is 0.
    EXPECT_NEAR(radio->time(), std::fmod(2.f, radio->resolvedClip()->length()), 1e-3f);
    EXPECT_NEAR(audio.mixer().volume(radio->channel()), 0.5f, 0.01f);
}

}  // namespace
