/*
 * Drives the simple clip player, which plays one named clip at a time without a graph, and checks
 * its state after set amounts of game time. Most tests share a helper that builds a door with
 * three clips, then call play, stop or the speed setters and advance the world. Normalized time
 * counts plays of the clip, so it goes past 1 while a clip loops. The last test sets the component
 * up from scene text and starts a clip through its named operation.
 */
#include "AnimationFixture.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"

namespace bc::test {
namespace {

using LegacyClips = AnimationTest;

// Returns a component owned by the world, on a new object for each call. A clip entry lists name,
// length in seconds, speed and whether it loops.
LegacyAnimation& player(World& w, bool automatically = true) {
    GameObject& o = w.createObject("Door");
    // Held inactive while the fields are filled in, because the default clip starts when the
    // component is enabled and would otherwise find no clips.
    o.setActive(false);
    auto& p = o.addComponent<LegacyAnimation>();
    p.clips = {{"Closed", 1.f, 1.f, true}, {"Open", 0.5f, 1.f, false}, {"Slam", 2.f, 4.f, false}};
    p.clip = "Closed";
    p.playAutomatically = automatically;
    o.setActive(true);
    return p;
}

TEST_F(LegacyClips, TheDefaultClipPlaysWhenEnabled) {
    LegacyAnimation& p = player(world);
    EXPECT_TRUE(p.isPlaying("Closed"));
    world.advance(1.5);
    EXPECT_TRUE(p.isPlaying("Closed")) << "it loops";
    // One and a half loops of a 1 s clip: the count does not wrap back to 0.5.
    EXPECT_NEAR(p.normalizedTime(), 1.5, 1e-3);
    LegacyAnimation& still = player(world, false);
    EXPECT_FALSE(still.isPlaying());
    EXPECT_TRUE(still.currentClip().empty());
}

TEST_F(LegacyClips, AClipThatDoesNotLoopStopsAtItsEnd) {
    struct Case {
        const char* clip;
        double seconds;
        bool playing;
    };
    // Both clips last 0.5 s of game time: Open by its length at speed 1, Slam because 2 s at speed
    // 4 take 2 / 4 s. The checks sit on either side of that point.
    const Case cases[] = {
        {"Open", 0.4, true}, {"Open", 0.55, false}, {"Slam", 0.45, true}, {"Slam", 0.55, false}};
    for (const Case& c : cases) {
        LegacyAnimation& p = player(world);
        ASSERT_TRUE(p.play(c.clip));
        EXPECT_TRUE(p.isPlaying(c.clip));
        EXPECT_FALSE(p.isPlaying("Closed"));
        world.advance(c.seconds);
        EXPECT_EQ(p.isPlaying(c.clip), c.playing) << c.clip << " after " << c.seconds;
        EXPECT_EQ(p.isPlaying(), c.playing);
    }
}

// Asking for the current clip succeeds without restarting it, so the time stays at 0.5, while a
// different clip starts from 0.
TEST_F(LegacyClips, PlayingTheClipAlreadyPlayingGoesOn) {
    LegacyAnimation& p = player(world);
    world.advance(0.5);
    EXPECT_TRUE(p.play("Closed"));
    EXPECT_NEAR(p.normalizedTime(), 0.5, 1e-3);
    EXPECT_TRUE(p.play("Open"));
    EXPECT_FLOAT_EQ(p.normalizedTime(), 0.f);
}

TEST_F(LegacyClips, AnUnknownClipLeavesThePlayerAsItWas) {
    LegacyAnimation& p = player(world);
    EXPECT_FALSE(p.play("Wobble"));
    EXPECT_TRUE(p.isPlaying("Closed"));
    EXPECT_FALSE(p.setClipSpeed("Wobble", 2.f));
    // An unknown name reads as speed 0 rather than raising an error.
    EXPECT_FLOAT_EQ(p.clipSpeed("Wobble"), 0.f);
}

// A new speed applies to the clip already playing: 0.5 s at speed 3 is 1.5 plays of a 1 s clip.
TEST_F(LegacyClips, ClipSpeedIsSetAtRunTime) {
    LegacyAnimation& p = player(world);
    EXPECT_TRUE(p.setClipSpeed("Closed", 3.f));
    EXPECT_FLOAT_EQ(p.clipSpeed("Closed"), 3.f);
    world.advance(0.5);
    EXPECT_NEAR(p.normalizedTime(), 1.5, 1e-3);
    // A negative speed does not run the clip backwards: the time stands still at 1.5.
    p.setClipSpeed("Closed", -2.f);
    world.advance(0.5);
    EXPECT_NEAR(p.normalizedTime(), 1.5, 1e-3);
}

// Disabling freezes the time where it was, but enabling again starts the default clip from 0
// instead of resuming. After stop the component stays enabled and nothing starts by itself.
TEST_F(LegacyClips, StopAndDisableStandStillAndEnablingStartsTheDefaultAgain) {
    LegacyAnimation& p = player(world);
    world.advance(0.3);
    p.setEnabled(false);
    const float at = p.normalizedTime();
    world.advance(0.3);
    EXPECT_FLOAT_EQ(p.normalizedTime(), at);
    p.setEnabled(true);
    EXPECT_TRUE(p.isPlaying("Closed"));
    EXPECT_FLOAT_EQ(p.normalizedTime(), 0.f);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    world.advance(0.3);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(LegacyClips, ASceneFileListsTheClips) {
    const ProjectSettings project;
    SceneLoader loader(world, registry, project, BC_FIXTURES "/animation");
    const LoadResult r =
        loader.loadSceneText(R"({"objects": [{"name": "Gate", "components": [{"type": "LegacyAnimation",
        "fields": {"clips": [{"name": "Shut", "length": 2, "loop": true}, {"name": "Swing", "length": 0.5, "speed": 2}],
                   "clip": "Shut"}}]}]})",
                             "scenes/Gate.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    auto& p = *world.find("Gate")->getComponent<LegacyAnimation>();
    EXPECT_TRUE(p.isPlaying("Shut"));
    EXPECT_FLOAT_EQ(p.clipSpeed("Swing"), 2.f);
    const Operation* play = LegacyAnimation::staticType().findOperation("Play");
    ASSERT_NE(play, nullptr);
    // Goes through the reflected operation with a text argument instead of calling play directly.
    // Swing then lasts 0.5 / 2 = 0.25 s, so it is still playing at 0.2 s and over at 0.3 s.
    play->invoke(p, *play, Argument::of("Swing"));
    world.advance(0.2);
    EXPECT_TRUE(p.isPlaying("Swing"));
    world.advance(0.1);
    EXPECT_FALSE(p.isPlaying()) << "0.5 s at speed 2";
}

}  // namespace
}  // namespace bc::test
