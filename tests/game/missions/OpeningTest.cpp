/*
 * Plays level openings from the first frame to the intro panel, both as a chain of shots with
 * captions and as one animated film that can be skipped. The fixtures configure the sequencer and
 * then run one frame, because the level start reads those settings on it. From there the tests
 * measure from the moment the first cutscene object comes on and step through game time, checking
 * overlay, fade, captions, camera and movement lock. Two further tests cover openings whose
 * cutscene is missing, which must still hand the level over to the player.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/LegacyAnimation.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/missions/CutsceneRig.h"

namespace bc::test {
namespace {

// A chained opening of `shots` cutscenes, `camCaptions` captions over them and a caption on black after
// each.
struct Chain : CutsceneRig {
    // `camCaptions` may be smaller than `shots`: the later shots then play without a caption,
    // while each shot still has its black one.
    Chain(int shots, int camCaptions) {
        CutSceneManager_New& s = sequencer();
        s.hasCutscene = true;
        for (int i = 0; i < shots; ++i) {
            s.Intro_CutScenes.emplace_back(&inactive("Shot" + std::to_string(i)));
            s.cutscenes_Texts_Black.emplace_back(&inactive("Black" + std::to_string(i)));
        }
        for (int i = 0; i < camCaptions; ++i)
            s.cutscenes_Texts_Cam.emplace_back(&caption("Caption" + std::to_string(i)));
        // Runs only after the lists are filled, so the level start finds a complete opening.
        g.frames(1);
    }
    GameObject& shot(int i) { return g.object("Shot" + std::to_string(i)); }
    GameObject& black(int i) { return g.object("Black" + std::to_string(i)); }
    UITween& cam(int i) { return g.component<UITween>("Caption" + std::to_string(i)); }
    // The seconds from now until the first shot comes on.
    double untilFirstShot() {
        // Gives 11 if the shot does not appear within 10 seconds, so a failed wait stands out from
        // a real time.
        return until([this] { return shot(0).activeSelf(); }, 10.0);
    }
};

// A shot's cycle is 9 seconds. Counted from when it comes on, the checks fall at 0.5, 1.5 (caption
// open), 5.5 (caption closed, fading to black), 7.5 (black caption on) and 9.5, which is already
// 0.5 into the next shot.
TEST(Opening, TheLevelStartPlaysAChainOfThreeWithTwoCameraCaptionsThenOpensTheIntroPanel) {
    Chain c(3, 2);
    UIController& hud = c.hud();
    EXPECT_TRUE(hud.CutSceneUI_Holder->activeSelf())
        << "the overlay shows from the start of a cutscene level";
    EXPECT_NEAR(c.untilFirstShot(), 5.0, 0.2) << "after the title's two waits";
    EXPECT_FALSE(hud.controls->activeSelf());
    EXPECT_FALSE(hud.InGameUI->activeSelf());
    EXPECT_TRUE(c.player().lockMovement);
    c.g.seconds(0.5);
    for (int i = 0; i < 3; ++i) {  // each pass starts half a second into its shot
        SCOPED_TRACE("shot " + std::to_string(i));
        const bool captioned = i < 2;
        // `captioned` is tested first, so the third pass never looks up a "Caption2" that was not
        // made.
        const auto camOpen = [&] { return captioned && c.cam(i).isOpen(); };
        EXPECT_TRUE(c.shot(i).activeSelf());
        EXPECT_FALSE(camOpen());
        c.g.seconds(1.0);
        EXPECT_EQ(camOpen(), captioned);
        EXPECT_FALSE(hud.FadePanel->isOpen());
        c.g.seconds(4.0);
        EXPECT_FALSE(camOpen());
        EXPECT_TRUE(hud.FadePanel->isOpen()) << "to black after the caption";
        EXPECT_FALSE(c.black(i).activeSelf());
        c.g.seconds(2.0);
        EXPECT_TRUE(c.black(i).activeSelf());
        EXPECT_FALSE(hud.Tutorial_Intro_Panel->isOpen());
        c.g.seconds(2.0);
        EXPECT_FALSE(c.black(i).activeSelf());
        EXPECT_FALSE(c.shot(i).activeSelf());
        EXPECT_FALSE(hud.FadePanel->isOpen());
    }
    // Returns the sequencer already on the level manager's object and adds no second one.
    const CutSceneManager_New& s = c.sequencer();
    EXPECT_EQ(s.currentCutScene, 3);
    // Reaches 3 with only two captions: the index moves on with each shot, captioned or not, so
    // that captions stay matched to their shots.
    EXPECT_EQ(s.currentTextCam, 3);
    EXPECT_TRUE(hud.Tutorial_Intro_Panel->isOpen());
    EXPECT_FALSE(hud.CutSceneUI_Holder->activeSelf());
    EXPECT_TRUE(c.g.component<Camera>("PlayerCamera").enabled());
    EXPECT_FALSE(c.player().lockMovement);
    EXPECT_TRUE(hud.InGameUI->activeSelf());
    EXPECT_TRUE(s.finished());
}

// The single animated opening, skipped (or not) through the overlay's button by touch, Return or the
// gamepad's Start.
struct Animated : CutsceneRig {
    enum class How { Touch, Return, Start };
    Animated() {
        CutSceneManager_New& s = sequencer();
        s.hasCutscene = true;
        s.hasAnimationComponent = true;
        s.AnimationSpeed1 = 1.5f;
        GameObject& film = inactive("Film");
        LegacyAnimation& clips = film.addComponent<LegacyAnimation>();
        // The second clip is there to show that `AnimationSpeed1` is applied to it as well,
        // although "Opening" is the one playing.
        clips.clips = {{"Opening", 70.f, 1.f, false}, {"Tail", 5.f, 1.f, false}};
        clips.clip = "Opening";
        s.Intro_CutScenes.emplace_back(&film);
        calls(s.CutSceneEnd_Events, counter("Ended"));
        g.frames(1);
    }
    int ended() { return g.component<EventCounter>("Ended").count; }
    // Touch clicks the overlay's button through the UI system; the two keys go in as input events.
    void skip(How how) {
        Input& input = g.services->input();
        if (how == How::Touch) {
            g.world->service<UiSystem>()->click(g.object("UIController/CutSceneUI_Holder/Skip"));
            g.frames(1);
            return;
        }
        const KeyCode k = how == How::Return ? KeyCode::Return : KeyCode::GamepadStart;
        // The key is held over one frame and released in the next, so the press is seen and a
        // second `skip` starts from a released key.
        input.post(InputEvent::keyDown(k));
        g.frames(1);
        input.post(InputEvent::keyUp(k));
        g.frames(1);
    }
};

// A skip before `kAnimatedLength` ends the opening 4 seconds after the press: 0.5 gives 4.5, and
// 35 gives 39. Later presses change nothing, so those runs end at 77 like the one never skipped.
// With two presses the first one counts: 1.0 gives 5.0, not 6.0.
TEST(Opening, SkippingTheAnimatedOpeningAtAnyTimeEndsItFourSecondsLaterWithOneEndEvent) {
    struct Case {
        const char* name;
        double at;  // seconds into the opening; negative: never skipped
        Animated::How how;
        bool twice;
    };
    const Case cases[] = {
        {"at once by touch", 0.5, Animated::How::Touch, false},
        {"midway by Return", 35.0, Animated::How::Return, false},
        {"near the end by Start", 69.5, Animated::How::Start, false},
        {"pressed twice", 1.0, Animated::How::Touch, true},
        {"once the end has begun", 71.0, Animated::How::Touch, false},
        {"never", -1.0, Animated::How::Touch, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animated a;
        UIController& hud = a.hud();
        // `until` returns 11 when the film never appears, so this also fails on a timeout.
        ASSERT_LT(a.until([&] { return a.g.object("Film").activeSelf(); }, 10.0), 6.0);
        const auto& clips = a.g.component<LegacyAnimation>("Film");
        EXPECT_EQ(clips.currentClip(), "Opening");
        EXPECT_FLOAT_EQ(clips.clipSpeed("Tail"), 1.5f);
        const bool skipped = k.at >= 0.0 && k.at < CutSceneManager_New::kAnimatedLength;
        const double end = skipped ? k.at + 4.0 : 77.0;
        const double start = a.g.world->time().time();
        if (k.at >= 0.0) {
            a.g.seconds(k.at);
            a.skip(k.how);
            if (k.twice) {
                a.g.seconds(1.0);
                a.skip(k.how);
            }
        }
        // Waits for what is left until 0.15 seconds before the expected end, computed from the
        // clock because the skip itself uses up frames. The 0.3 seconds further down then step
        // across the end.
        a.g.seconds(start + end - 0.15 - a.g.world->time().time());
        // Tested only for skipped runs; in the others the overlay may be gone already.
        EXPECT_TRUE(hud.CutSceneUI_Holder->activeSelf() || !skipped) << "not over yet";
        EXPECT_FALSE(hud.Tutorial_Intro_Panel->isOpen());
        a.g.seconds(0.3);
        EXPECT_FALSE(hud.CutSceneUI_Holder->activeSelf());
        EXPECT_TRUE(hud.Tutorial_Intro_Panel->isOpen());
        EXPECT_FALSE(a.g.object("Film").activeSelf());
        EXPECT_TRUE(a.g.component<Camera>("PlayerCamera").enabled());
        EXPECT_FALSE(a.player().lockMovement);
        EXPECT_EQ(a.ended(), 1);
        // Longer than the full 77 seconds, so an opening that was skipped but kept running would
        // have fired its end event again by now.
        a.g.seconds(80.0);
        EXPECT_EQ(a.ended(), 1) << "the interrupted opening fires nothing more";
        EXPECT_TRUE(hud.Tutorial_Intro_Panel->isOpen());
    }
}

// The film comes on about 5 seconds in, so a press at 2 seconds falls under the title. At 15
// seconds a skip that had been remembered would have ended the film.
TEST(Opening, ASkipUnderTheLevelTitleIsIgnored) {
    Animated a;
    a.g.seconds(2.0);
    a.skip(Animated::How::Touch);
    a.g.seconds(13.0);
    EXPECT_TRUE(a.g.object("Film").activeSelf()) << "the opening plays from its start";
    EXPECT_EQ(a.ended(), 0);
    EXPECT_TRUE(a.hud().CutSceneUI_Holder->activeSelf());
    EXPECT_FALSE(a.hud().Tutorial_Intro_Panel->isOpen());
}

// The single shot takes its 9 seconds, so at 9.2 the sequencer has reached the empty second entry,
// which must close the opening as a normal end would.
TEST(Opening, AnOpeningThatNamesAMissingCutsceneEndsThereInsteadOfFailing) {
    Chain c(1, 0);
    // Added after the first frame but before the first shot, so it is in the list when the
    // sequencer gets to it.
    c.sequencer().Intro_CutScenes.emplace_back();  // a second entry left empty
    Log::clearCaptured();
    c.untilFirstShot();
    c.g.seconds(9.2);
    EXPECT_TRUE(Log::contains("Intro_CutScenes has no cutscene 1: the opening ends here"));
    EXPECT_TRUE(c.hud().Tutorial_Intro_Panel->isOpen());
    EXPECT_FALSE(c.hud().CutSceneUI_Holder->activeSelf());
    EXPECT_FALSE(c.player().lockMovement);
}

// Only the title's 5 seconds pass. At 5.2 the intro panel must be open, with no wait for the
// length of an animation that is not there.
TEST(Opening, AnAnimatedOpeningWithNoCutsceneEndsAtOnce) {
    CutsceneRig r;
    CutSceneManager_New& s = r.sequencer();
    s.hasCutscene = true;
    s.hasAnimationComponent = true;
    r.g.frames(1);
    r.g.seconds(5.2);
    EXPECT_TRUE(r.hud().Tutorial_Intro_Panel->isOpen());
    EXPECT_TRUE(r.g.component<Camera>("PlayerCamera").enabled());
}

}  // namespace
}  // namespace bc::test
