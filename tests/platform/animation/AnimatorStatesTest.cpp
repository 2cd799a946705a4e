/*
 * Checks how an animator's layers move through their states over time. A play request waits for
 * the next pass, which enters the state and advances it, so the tests make a request, run frames
 * and read the state back. Time advances by game time, scaled by the animator's and the state's
 * speed and divided by the clip length. Normalised time counts whole plays and does not wrap at 1,
 * even for a looping state.
 */
#include "AnimationFixture.h"
#include "tests/platform/device/CapturedLog.h"

namespace bc::test {
namespace {

using AnimatorStates = AnimationTest;

TEST_F(AnimatorStates, NormalisedTimeStartsAtZeroAndGrowsPastOne) {
    struct Case {
        const char* what;
        float length, speed;
        bool loop;
        float animatorSpeed;
        double seconds;
        float expected;
    };
    // The expected value is seconds * state speed * animator speed / length. For the last row that
    // is 1 * 2 * 3 / 4 = 1.5. A state that does not loop goes on counting as well, so 2.5 s of a 1
    // s clip reads 2.5 either way.
    const Case cases[] = {
        {"looping", 1.f, 1.f, true, 1.f, 2.5, 2.5f},
        {"held at its end", 1.f, 1.f, false, 1.f, 2.5, 2.5f},
        {"longer clip", 2.f, 1.f, true, 1.f, 2.5, 1.25f},
        {"state speed", 1.f, 2.f, true, 1.f, 2.5, 5.f},
        {"animator speed", 1.f, 1.f, true, 0.5f, 2.5, 1.25f},
        {"both speeds", 4.f, 2.f, false, 3.f, 1.0, 1.5f},
    };
    int row = 0;
    for (const Case& c : cases) {
        // The animators of earlier rows stay in the world, so the row number gives each object a
        // name of its own.
        Animator& a = animated(R"({"layers": [{"states": [{"name": "S", "length": )" +
                                   std::to_string(c.length) + R"(, "speed": )" + std::to_string(c.speed) +
                                   R"(, "loop": )" + (c.loop ? "true" : "false") + "}]}]}",
                               "Time" + std::to_string(row++));
        a.speed = c.animatorSpeed;
        EXPECT_FLOAT_EQ(a.currentState(0).normalizedTime, 0.f) << c.what;
        const int n = static_cast<int>(std::lround(c.seconds * 60.0));
        // Advances this animator directly, without a world frame. 2.5 s makes 150 steps.
        for (int i = 0; i < n; ++i)
            a.advance(kFrame);
        const StateInfo s = a.currentState(0);
        EXPECT_NEAR(s.normalizedTime, c.expected, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(s.length, c.length) << c.what;
        // The state reports its own speed without the animator's: 2 in the last row, not 6.
        EXPECT_FLOAT_EQ(s.speed, c.speed) << c.what;
        EXPECT_EQ(s.loop, c.loop) << c.what;
        EXPECT_TRUE(s.isName("S"));
    }
}

TEST_F(AnimatorStates, AStateEnteredByATransitionIsAtZero) {
    Animator& a = animated(R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"states": [
        {"name": "A", "length": 1, "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
        {"name": "B", "length": 1}]}]})");
    frames(10);
    a.setTrigger("Go");
    // The pass that takes the transition leaves B at 0, and the next one moves it by a frame. A
    // state entered by play differs: it already moves in the pass that enters it.
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("B"));
    EXPECT_FLOAT_EQ(a.currentState(0).normalizedTime, 0.f);
    frames(1);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 1.0 / 60.0, 1e-6);
}

// Idle and Rest are first in their layers, which start in them. No state name occurs in both
// layers, so a play without a layer has one match.
constexpr const char* kTwoLayers = R"({"layers": [
    {"name": "Base", "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true}]},
    {"name": "Arms", "weight": 0.5, "states": [{"name": "Rest", "length": 1, "loop": true}, {"name": "Wave", "length": 2}]}]})";

TEST_F(AnimatorStates, PlayTakesEffectInTheNextPassAtTheTimeAsked) {
    Animator& a = animated(kTwoLayers);
    frames(1);
    a.play("Run", 0, 0.5f);
    EXPECT_TRUE(a.currentState(0).isName("Idle")) << "applied by the animation pass";
    // The pass puts Run at 0.5 and then advances it: 1/60 s of a 0.5 s clip adds 0.0333, which
    // gives 0.5333.
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Run"));
    EXPECT_NEAR(a.currentState(0).normalizedTime, 0.5 + (1.0 / 60.0) / 0.5, 1e-5);
    EXPECT_FALSE(a.isInTransition(0));
}

TEST_F(AnimatorStates, PlayWithoutALayerFindsTheLayerThatHasTheState) {
    Animator& a = animated(kTwoLayers);
    a.play("Wave");
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Idle"));
    EXPECT_TRUE(a.currentState(1).isName("Wave"));
    EXPECT_EQ(a.layerIndex("Arms"), 1);
    EXPECT_FLOAT_EQ(a.layerWeight(1), 0.5f);
    // Weights are held to at most 1, so 3 is stored as 1. The change can be read at once, without
    // a pass.
    a.setLayerWeight(1, 3.f);
    EXPECT_FLOAT_EQ(a.layerWeight(1), 1.f);
}

TEST_F(AnimatorStates, PlayingAnUnknownStateChangesNothingAndSaysSo) {
    CapturedLog log;
    Animator& a = animated(kTwoLayers);
    // Three ways to miss: a name that no layer has, a name that the given layer lacks, and a layer
    // index past the end.
    a.play("Dance");
    a.play("Wave", 0);  // Wave is in the other layer
    a.play("Idle", 5);
    frames(2);
    EXPECT_TRUE(a.currentState(0).isName("Idle"));
    EXPECT_TRUE(a.currentState(1).isName("Rest"));
    EXPECT_TRUE(Log::contains("no state \"Dance\""));
    EXPECT_TRUE(Log::contains("no state \"Wave\" in layer 0"));
    EXPECT_FALSE(a.currentState(5).valid());
}

TEST_F(AnimatorStates, CrossFadeBlendsFromTheCurrentStateForItsDuration) {
    Animator& a = animated(kTwoLayers);
    frames(6);
    a.crossFade("Run", 0.25f);
    // Taken before the pass that begins the blend, because Run already advances in that pass.
    const double start = world.time().time();
    frames(1);
    ASSERT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.currentState(0).isName("Idle")) << "the state being left is current while it blends";
    EXPECT_NEAR(a.currentState(0).normalizedTime, 7.0 / 60.0, 1e-5);
    EXPECT_TRUE(a.nextState(0).isName("Run"));
    EXPECT_FALSE(a.isInTransition(1));
    EXPECT_FALSE(a.nextState(1).valid());
    // One frame and 0.2 s make about 0.217 s, still short of the 0.25 s blend. The further 0.06 s
    // brings it to about 0.277 s, past the end, and Run becomes the current state.
    world.advance(0.2);
    EXPECT_TRUE(a.isInTransition(0));
    world.advance(0.06);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.currentState(0).isName("Run"));
    EXPECT_NEAR(a.currentState(0).normalizedTime, (world.time().time() - start) / 0.5, 1e-4)
        << "it played through the blend";
}

TEST_F(AnimatorStates, PlayCutsABlendShort) {
    Animator& a = animated(kTwoLayers);
    a.crossFade("Run", 1.f, 0);
    frames(3);
    ASSERT_TRUE(a.isInTransition(0));
    // Idle is still current at this point, at 3/60. Playing it ends the blend and also starts it
    // again from zero, so the next pass leaves it at 1/60 and not at 4/60.
    a.play("Idle", 0);
    frames(1);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.currentState(0).isName("Idle"));
    EXPECT_NEAR(a.currentState(0).normalizedTime, 1.0 / 60.0, 1e-6);
}

TEST_F(AnimatorStates, AnimatorSpeedScalesThePassAndNegativeStandsStill) {
    Animator& a = animated(kTwoLayers);
    a.speed = 2.f;
    // 30 frames are 0.5 s, which speed 2 turns into one whole play of the 1 s clip. The later
    // negative speed counts as 0 and does not run the clip backwards.
    frames(30);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 1.0, 1e-4);
    a.speed = -1.f;
    frames(30);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 1.0, 1e-4);
}

TEST_F(AnimatorStates, DisabledAnimatorsAndInactiveObjectsStandStill) {
    Animator& a = animated(kTwoLayers);
    frames(6);
    const float at = a.currentState(0).normalizedTime;
    a.setEnabled(false);
    // The time spent disabled is not made up for later: the six frames after enabling add 6/60 and
    // no more.
    frames(30);
    EXPECT_FLOAT_EQ(a.currentState(0).normalizedTime, at);
    a.setEnabled(true);
    frames(6);
    EXPECT_NEAR(a.currentState(0).normalizedTime, at + 6.0 / 60.0, 1e-5) << "goes on from where it stood";
    a.gameObject().setActive(false);
    frames(6);
    EXPECT_NEAR(a.currentState(0).normalizedTime, at + 6.0 / 60.0, 1e-5);
    // An inactive object takes its animator out of the system's count, and activating it puts the
    // animator back.
    EXPECT_EQ(system.animatorCount(), 0u);
    a.gameObject().setActive(true);
    EXPECT_EQ(system.animatorCount(), 1u);
}

TEST_F(AnimatorStates, GameTimeDrivesThePass) {
    Animator& a = animated(kTwoLayers);
    // At half scale, 60 frames are 0.5 s of game time; at scale 0 the frames still run but add
    // nothing.
    world.time().setTimeScale(0.5f);
    frames(60);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 0.5, 1e-4);
    world.time().setTimeScale(0.f);
    frames(60);
    EXPECT_NEAR(a.currentState(0).normalizedTime, 0.5, 1e-4);
}

TEST_F(AnimatorStates, RebindGoesBackToTheDefaults) {
    Animator& a = animated(kTwoLayers);
    a.play("Run");
    frames(5);
    // Works at once, unlike play: the state is read below without a frame in between.
    a.rebind();
    EXPECT_TRUE(a.currentState(0).isName("Idle"));
    EXPECT_FLOAT_EQ(a.currentState(0).normalizedTime, 0.f);
}

}  // namespace
}  // namespace bc::test
