/*
 * Plays clips through AudioSource components in simulated frames and compares what a source
 * reports with what the mixer does on its channel. Starting a source takes a voice in audio,
 * advancing world moves the source's clock, and isPlaying, time and channel read the state back.
 * The mixer is asked separately because a clock can be right while the channel is wrong. Changes
 * to volume, mute and time scale are followed by a frame before the mixer is checked. The tests
 * run once for each backend at the end.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"

using namespace bc;
using namespace bc::test;

namespace {

class Playback : public AudioTest {};

struct Timing {
    const char* name;
    // A reference, so the entry holds no copy of the string, and what it is bound to must outlive
    // the table.
    const std::string& clip;
    float pitch;
    float timeScale;
};
const Timing kTimings[] = {
    {"Half", kHalf, 1.f, 1.f},
    {"HalfAtPitch2", kHalf, 2.f, 1.f},
    {"HalfAtPitchHalf", kHalf, 0.5f, 1.f},
    {"Tenth", kTenth, 1.f, 1.f},
    {"HalfAtTimeScaleHalf", kHalf, 1.f, 0.5f},
    {"TenthAtPitch3TimeScale2", kTenth, 3.f, 2.f},
};

TEST_P(Playback, IsPlayingEndsAfterClipLengthOverPitchInGameTime) {
    for (const Timing& t : kTimings) {
        SCOPED_TRACE(t.name);
        world.time().setTimeScale(t.timeScale);
        AudioSource& s = source(t.clip, true, false, t.pitch);
        ASSERT_TRUE(s.isPlaying());
        // Time scale is left out because playingFor is compared in game seconds:
        // HalfAtTimeScaleHalf expects the same figure as Half, while pitch 2 halves it.
        const double expected = lengthOf(t.clip) / t.pitch;
        const double played = playingFor(s);
        // The clock moves by whole frames, so it ends in the first frame at or past the end.
        EXPECT_GE(played + 1e-5, expected);
        // One frame moves the game clock by kFrame times the time scale, so that is the most the
        // end can overshoot. The 1e-5 absorbs rounding in the summed steps.
        EXPECT_LT(played, expected + kFrame * t.timeScale + 1e-5);
        EXPECT_EQ(s.time(), 0.f);
        // The voice must be gone before the next row starts, or the rows would pile up in the same
        // service.
        EXPECT_EQ(audio->voiceCount(), 0u);
    }
}

TEST_P(Playback, TimeCountsSecondsIntoTheClipAtItsPitch) {
    AudioSource& s = source(kHalf, true, false, 2.f);
    // At pitch 2, 0.1 s of game time covers 0.2 s of the clip.
    world.advance(0.1);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
}

TEST_P(Playback, LoopKeepsPlayingAndItsTimeWraps) {
    AudioSource& s = source(kTenth, true, true);
    // Ten whole rounds of 0.1 s and half of the eleventh, so the wrapped time is 0.05 and not
    // 1.05.
    world.advance(1.05);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.05f, 1e-3f);
    EXPECT_LT(s.time(), lengthOf(kTenth));
    s.loop = false;
    EXPECT_LE(playingFor(s), lengthOf(kTenth)) << "switching loop off ends it with the current round";
}

// The sound starts without looping and the flag changes halfway through. The further 0.5 s lies
// well past the end, so both the clock and the channel must have picked up the new value.
TEST_P(Playback, LoopSwitchedOnWhilePlayingGoesOnPastTheEnd) {
    AudioSource& s = source(kTenth);
    world.advance(0.05);
    s.loop = true;
    world.advance(0.5);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(audio->mixer().sounding(s.channel())) << "the device starts it again, looping";
}

TEST_P(Playback, OneShotBesideALoopLeavesItPlaying) {
    AudioSource& s = source(kHalf, true, true);
    s.playOneShot(kTenth, 0.5f);
    EXPECT_EQ(audio->voiceCount(), 2u);
    // Longer than the one-shot but shorter than the looping clip, so just one of the two voices
    // can have ended.
    world.advance(0.3);
    EXPECT_EQ(audio->voiceCount(), 1u) << "the one-shot is over";
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, 1e-3f) << "the loop did not restart";
}

TEST_P(Playback, OneShotDoesNotMakeAnIdleSourcePlay) {
    AudioSource& s = source(kHalf, false);
    // One-shots are started here from a clip and below from a path. No frame passes in between, so
    // the first still counts: two one-shots and the clip make three.
    s.playOneShot(audio->clip(kTenth));
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOneShot(kTenth);
    EXPECT_EQ(audio->voiceCount(), 3u) << "one-shots add up beside the clip";
}

TEST_P(Playback, PlaysWhenEnabledOnlyWithPlayOnAwake) {
    AudioSource& awake = source(kHalf, true);
    AudioSource& quiet = source(kHalf, false);
    EXPECT_TRUE(awake.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
    world.advance(0.2);
    // Disabling ends the sound instead of pausing it, so time falls from 0.2 back to 0 when play
    // on awake starts it anew.
    awake.setEnabled(false);
    awake.setEnabled(true);
    EXPECT_TRUE(awake.isPlaying());
    EXPECT_EQ(awake.time(), 0.f) << "enabled again, it starts from the beginning";
}

TEST_P(Playback, PlayAgainRestartsTheClip) {
    AudioSource& s = source(kHalf);
    world.advance(0.3);
    // Playing again replaces the running voice instead of adding one. Had the old clock gone on,
    // only the rest of the clip after 0.3 s would be left to play.
    s.play();
    EXPECT_EQ(s.time(), 0.f);
    EXPECT_EQ(audio->voiceCount(), 1u);
    EXPECT_GE(playingFor(s) + 1e-5, lengthOf(kHalf));
}

struct SwitchOff {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. It takes the world as
    // well because some rows act through it and not through the source.
    void (*apply)(World& w, AudioSource& s);
};
const SwitchOff kSwitchOffs[] = {
    {"Disable", [](World&, AudioSource& s) { s.setEnabled(false); }},
    {"DeactivateObject", [](World&, AudioSource& s) { s.gameObject().setActive(false); }},
    {"DeactivateParent", [](World& w, AudioSource&) { w.find("Speakers")->setActive(false); }},
    {"Destroy", [](World& w, AudioSource& s) { w.destroyImmediate(s.gameObject()); }},
    {"Stop", [](World&, AudioSource& s) { s.stop(); }},
};

TEST_P(Playback, SwitchingOffOrStoppingEndsTheClipAndItsOneShots) {
    for (const SwitchOff& off : kSwitchOffs) {
        SCOPED_TRACE(off.name);
        // A looping clip cannot end by itself and the one-shot outlasts the 0.1 s step below, so
        // silence can only come from the switch-off.
        AudioSource& s = source(kHalf, true, true);
        s.playOneShot(kHalf);
        // Read before the switch-off, because afterwards the source has no channel to report and
        // in the Destroy row no longer exists.
        const int channel = s.channel();
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(audio->mixer().sounding(channel));
        off.apply(world, s);
        EXPECT_EQ(audio->voiceCount(), 0u);
        EXPECT_FALSE(audio->mixer().sounding(channel)) << "its channel is free";
        // A later frame must not bring the sounds back.
        world.advance(0.1);
        EXPECT_EQ(audio->voiceCount(), 0u);
        // After Destroy the reference s dangles, so it may be neither queried nor destroyed a
        // second time.
        if (std::string(off.name) != "Destroy") {
            EXPECT_FALSE(s.isPlaying());
            EXPECT_EQ(s.time(), 0.f);
            world.destroyImmediate(s.gameObject());
        }
        // One row deactivates a parent; the next row's source would not start under an inactive
        // one.
        holder.setActive(true);
    }
}

TEST_P(Playback, PauseHoldsTheClockUntilUnPause) {
    AudioSource& s = source(kHalf);
    AudioSource& other = source(kHalf, true, true);
    world.advance(0.2);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_FALSE(audio->mixer().paused(other.channel())) << "only its own sounds pause";
    EXPECT_TRUE(audio->mixer().paused(s.channel()));
    // Longer than the whole clip, so a clock that kept running would have ended the sound.
    world.advance(1.0);
    EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(audio->mixer().paused(s.channel()));
    EXPECT_NEAR(playingFor(s), lengthOf(kHalf) - 0.2, kFrame + 1e-3);
}

TEST_P(Playback, AtTimeScaleZeroTheClockStandsAndTheChannelPauses) {
    AudioSource& s = source(kHalf);
    world.advance(0.1);
    world.time().setTimeScale(0.f);
    world.advance(2.0);
    // Unlike after pause(), a source held by time scale zero still counts as playing.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    EXPECT_TRUE(audio->mixer().paused(s.channel()));
    world.time().setTimeScale(1.f);
    // The channel is checked after one frame at the new scale, and that same frame already moves
    // the clock by kFrame.
    world.frame(kFrame);
    EXPECT_FALSE(audio->mixer().paused(s.channel()));
    EXPECT_NEAR(s.time(), 0.1f + kFrame, 1e-3f);
}

TEST_P(Playback, PauseAllHoldsEverySoundAndThoseStartedMeanwhile) {
    AudioSource& a = source(kHalf);
    world.advance(0.1);
    audio->pauseAll(true);
    // Started while everything is held, so it must begin paused and stay at 0 until the release.
    AudioSource& b = source(kHalf);
    world.advance(1.0);
    for (AudioSource* s : {&a, &b}) {
        EXPECT_TRUE(s->isPlaying()) << "paused with the game, still playing";
        EXPECT_TRUE(audio->mixer().paused(s->channel()));
    }
    EXPECT_NEAR(a.time(), 0.1f, 1e-3f);
    EXPECT_EQ(b.time(), 0.f);
    audio->pauseAll(false);
    // Checked with no frame in between: releasing the hold reaches the channels at once.
    EXPECT_FALSE(audio->mixer().paused(b.channel()));
    world.advance(0.1);
    EXPECT_NEAR(a.time(), 0.2f, 1e-3f);
    EXPECT_NEAR(b.time(), 0.1f, 1e-3f);
}

TEST_P(Playback, VolumeAndMuteReachTheChannel) {
    AudioSource& s = source(kHalf, true, true);
    s.volume = 0.5f;
    world.frame(kFrame);
    EXPECT_NEAR(audio->mixer().volume(s.channel()), 0.5f, 0.01f);
    s.mute = true;
    world.frame(kFrame);
    EXPECT_EQ(audio->mixer().volume(s.channel()), 0.f);
    EXPECT_TRUE(s.isPlaying()) << "muted, it plays on unheard";
    s.mute = false;
    s.playOneShot(kHalf, 0.5f);
    world.frame(kFrame);
    // The one-shot's scale must not leak into the volume of the source's own clip.
    EXPECT_NEAR(audio->mixer().volume(s.channel()), 0.5f, 0.01f);
    // The one-shot's channel is the other busy one: the source's volume times its scale.
    int other = -1;
    for (int c = 0; c < audio->mixer().channelCount(); ++c)
        if (c != s.channel() && audio->mixer().sounding(c)) other = c;
    ASSERT_GE(other, 0);
    EXPECT_NEAR(audio->mixer().volume(other), 0.25f, 0.01f);
}

TEST_P(Playback, SoundsBeyondTheChannelsStillRunInGameTime) {
    // Replaces the fixture's service with one of two channels before any source starts, so the
    // third sound finds none free.
    audio = makeService(world, GetParam(), 2);
    AudioSource& a = source(kHalf);
    AudioSource& b = source(kHalf);
    AudioSource& c = source(kHalf);
    EXPECT_GE(a.channel(), 0);
    EXPECT_GE(b.channel(), 0);
    // A channel of -1 means the sound is not on the mixer; it still keeps a running clock and ends
    // on time.
    EXPECT_EQ(c.channel(), -1);
    EXPECT_TRUE(c.isPlaying());
    EXPECT_GE(playingFor(c) + 1e-5, lengthOf(kHalf));
    // The first two sounds started together with the third and have the same length, so by now
    // their channels are free.
    AudioSource& d = source(kHalf);
    EXPECT_GE(d.channel(), 0) << "ended sounds give their channels back";
}

// Each finished sound is followed by a new one that may take over its place in the service. A
// source that remembered only that place would report the newcomer's state as its own.
TEST_P(Playback, AnEndedSoundStaysEndedWhenAnotherTakesItsPlace) {
    AudioSource& first = source(kTenth);
    playingFor(first);
    AudioSource& next = source(kHalf, true, true);
    AudioSource& stopped = source(kHalf, true, true);
    stopped.stop();
    AudioSource& last = source(kHalf, true, true);
    EXPECT_TRUE(next.isPlaying() && last.isPlaying());
    EXPECT_FALSE(first.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_EQ(first.channel(), -1);
    EXPECT_EQ(stopped.time(), 0.f);
}

TEST_P(Playback, CopyOfAPlayingSourceStartsOnItsOwn) {
    AudioSource& s = source(kHalf, true, true);
    world.advance(0.2);
    GameObject& copy = world.instantiate(s.gameObject());
    // The copy takes over settings such as loop and clip but not the playing state: its clock
    // starts at 0 while the original is at 0.2, and it gets its own channel.
    auto* c = copy.getComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->clip.path, kHalf);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->time(), 0.f);
    EXPECT_NE(c->channel(), s.channel());
    c->stop();
    EXPECT_TRUE(s.isPlaying()) << "stopping the copy leaves the original";
}

// The same expectations hold without a device, so game logic can rely on isPlaying and time under
// each of these backends. The last argument turns the parameter into a test name.
INSTANTIATE_TEST_SUITE_P(Backends, Playback,
                         testing::Values(Backend::DummyDevice, Backend::Muted, Backend::NoDevice),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
