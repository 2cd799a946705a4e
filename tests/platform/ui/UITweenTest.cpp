/*
 * Checks how a UITween opens and closes a panel. Tests make a request, advance the world's time by
 * part or all of the animation, then look at the panel's scale, place, alpha and active state, and
 * at a journal that the end callbacks write to. The fixture starts with the panel inactive, so a
 * first request opens it unless startsOpen is set. Later tests interrupt an animation by turning
 * it round, hiding a parent or destroying the panel, and one runs a tween in a world without the
 * UI service.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UITween.h"

using namespace bc;
using namespace bc::test;

namespace {

// A panel that starts closed (inactive), with a tween that reports its ends into a journal.
class Tween : public UiTest {
  protected:
    GameObject& root = canvas();
    GameObject& panel = box(root, "Panel", {340, 160}, {940, 560});
    UITween& tween = panel.addComponent<UITween>();
    Counter& log = counter();

    // The panel is switched off last, which is the closed state the tests begin from. The tween
    // sits on that same panel, so it has to accept requests while its own object is inactive.
    Tween() {
        log.journal = &journal;
        tween.onOpened = callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of("opened"));
        tween.onClosed = callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of("closed"));
        panel.setActive(false);
    }
    // Gives opening and closing the same settings. The offset matters to Slide only; the half-way
    // table below expects Fade and Scale to leave y at 0.
    void animations(TweenKind kind, float duration) {
        tween.open.kind = tween.close.kind = kind;
        tween.open.duration = tween.close.duration = duration;
        tween.open.offset = tween.close.offset = {0.f, -400.f};
    }
};

TEST_F(Tween, RequestsAlternateOpenCloseOpen) {
    animations(TweenKind::Scale, 0.2f);
    // The journal column adds up over the steps, as the journal is not cleared between them.
    const struct {
        bool open;
        bool activeWhilePlaying;
        std::vector<std::string> journal;
    } steps[] = {
        {true, true, {"opened"}},
        {false, true, {"opened", "closed"}},
        {true, true, {"opened", "closed", "opened"}},
    };
    for (const auto& s : steps) {
        tween.Toggle();
        EXPECT_EQ(tween.isOpen(), s.open);
        EXPECT_TRUE(tween.isPlaying());
        // Closing keeps the panel active too: it is switched off when the animation ends, not when
        // the request is made.
        EXPECT_EQ(panel.activeSelf(), s.activeWhilePlaying)
            << "the panel shows from the first frame of either";
        world.advance(0.25);
        EXPECT_FALSE(tween.isPlaying());
        EXPECT_EQ(journal, s.journal);
        EXPECT_EQ(panel.activeSelf(), s.open) << "open: shown; closed: switched off";
        EXPECT_EQ(panel.transform().localScale(), glm::vec3(s.open ? 1.f : 0.f));
    }
}

TEST_F(Tween, GameTimeStandsStillAtTimeScaleZeroRealTimeRunsOn) {
    // The first case runs on real time and ends while the game is frozen; the second must not move
    // until the time scale is back.
    const struct {
        bool unscaled;
        bool doneWhileFrozen;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        animations(TweenKind::Fade, 0.5f);
        tween.useUnscaledTime = c.unscaled;
        world.time().setTimeScale(0.f);
        tween.Open();
        world.advance(0.45);
        EXPECT_TRUE(tween.isPlaying()) << "0.45 s into 0.5 s";
        // 0.45 s of 0.5 s is 0.9 on real time, and 0 on game time that stands still.
        EXPECT_NEAR(tween.progress(), c.unscaled ? 0.9f : 0.f, 0.02f);
        world.advance(0.07);
        EXPECT_EQ(!tween.isPlaying(), c.doneWhileFrozen) << "unscaled " << c.unscaled;
        world.time().setTimeScale(1.f);
        // Long enough for the game-time case to run its whole 0.5 s from the start.
        world.advance(0.55);
        EXPECT_FALSE(tween.isPlaying());
        EXPECT_EQ(panel.getComponent<CanvasGroup>()->alpha, 1.f);
        // Closes the panel again so that the next case also begins with an opening.
        tween.Close();
        world.advance(0.55);
        ASSERT_FALSE(panel.activeSelf());
    }
}

TEST_F(Tween, EachKindHalfWayAndAtTheEnd) {
    const struct {
        TweenKind kind;
        // Half way is the same point in both directions; for Slide that is half of the -400
        // offset, so y is -200.
        float alpha, scale, y;  // half way: the same opening and closing
        float closedAlpha, closedScale, closedY;
    } cases[] = {
        {TweenKind::Fade, 0.5f, 1.f, 0.f, 0.f, 1.f, 0.f},
        {TweenKind::Scale, 1.f, 0.5f, 0.f, 1.f, 0.f, 0.f},
        {TweenKind::Slide, 1.f, 1.f, -200.f, 1.f, 1.f, -400.f},
    };
    // Added before any animation, so the alpha can be read from the same group in all cases,
    // including those that do not fade.
    auto& group = panel.addComponent<CanvasGroup>();
    for (const auto& c : cases) {
        // As the designer left the panel, whatever the last case did.
        group.alpha = 1.f;
        panel.transform().setLocalScale(glm::vec3(1.f));
        panel.transform().setLocalPosition(glm::vec3(0.f));
        animations(c.kind, 1.f);
        // The flag only picks the message; Toggle chooses the direction itself, so a case has to
        // begin with the panel closed.
        for (bool opening : {true, false}) {
            tween.Toggle();
            world.advance(0.5);
            const char* what = opening ? "opening" : "closing";
            EXPECT_TRUE(tween.isPlaying()) << what;
            EXPECT_NEAR(group.alpha, c.alpha, 0.02f) << what;
            EXPECT_NEAR(panel.transform().localScale().x, c.scale, 0.02f) << what;
            // 8 units is the same 0.02 tolerance as above, applied to a slide of 400.
            EXPECT_NEAR(panel.transform().localPosition().y, c.y, 8.f) << what;
            world.advance(0.6);
            EXPECT_FALSE(tween.isPlaying()) << what;
        }
        EXPECT_FLOAT_EQ(group.alpha, c.closedAlpha);
        EXPECT_FLOAT_EQ(panel.transform().localScale().x, c.closedScale);
        EXPECT_FLOAT_EQ(panel.transform().localPosition().y, c.closedY);
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST_F(Tween, AnimationsOfTwoKindsPutBackWhatTheOtherChanged) {
    tween.open = {TweenKind::Slide, 0.2f, {0.f, -400.f}};
    tween.close = {TweenKind::Fade, 0.2f, {0.f, 0.f}};
    tween.Toggle();
    world.advance(0.25);
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(0.f));
    tween.Toggle();
    world.advance(0.25);
    EXPECT_EQ(panel.getComponent<CanvasGroup>()->alpha, 0.f) << "faded out";
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(0.f)) << "a fade leaves the place alone";
    tween.Toggle();
    // Half of the 0.2 s slide. The fade had left alpha at 0, so the new opening has to restore it,
    // while y is still near -200.
    world.advance(0.1);
    EXPECT_EQ(panel.getComponent<CanvasGroup>()->alpha, 1.f) << "sliding in fully visible";
    EXPECT_LT(panel.transform().localPosition().y, -100.f);
}

// Opening gets to 0.25 in 0.25 s, so the way back takes 0.25 s as well: after 0.2 s the scale is
// 0.05, and after 0.3 s the close is over.
TEST_F(Tween, ARequestMidWayTurnsTheAnimationAround) {
    animations(TweenKind::Scale, 1.f);
    tween.Toggle();
    world.advance(0.25);
    const float reached = panel.transform().localScale().x;
    ASSERT_NEAR(reached, 0.25f, 0.02f);
    tween.Toggle();
    EXPECT_FALSE(tween.isOpen());
    EXPECT_NEAR(panel.transform().localScale().x, reached, 1e-4f) << "no jump";
    world.advance(0.2);
    EXPECT_TRUE(tween.isPlaying());
    EXPECT_NEAR(panel.transform().localScale().x, 0.05f, 0.02f);
    world.advance(0.1);
    EXPECT_FALSE(tween.isPlaying()) << "closing took as long as opening had run";
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(journal, std::vector<std::string>{"closed"}) << "the open never finished";
}

TEST_F(Tween, OpenAndCloseOnlyWhenNeeded) {
    animations(TweenKind::Scale, 0.1f);
    tween.Close();
    EXPECT_FALSE(tween.isPlaying()) << "closed already";
    tween.Open();
    // A second request in the same direction must neither turn the running animation round nor
    // report its end twice.
    tween.Open();
    world.advance(0.2);
    EXPECT_EQ(journal, std::vector<std::string>{"opened"});
    tween.startsOpen = true;  // read only before the first request
    tween.Close();
    world.advance(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(Tween, StartsOpenMakesTheFirstRequestClose) {
    // Shown by hand, so that the panel's real state agrees with the startsOpen flag set next.
    panel.setActive(true);
    tween.startsOpen = true;
    animations(TweenKind::Fade, 0.1f);
    EXPECT_TRUE(tween.isOpen());
    tween.Toggle();
    world.advance(0.2);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(journal, std::vector<std::string>{"closed"});
}

TEST_F(Tween, DeactivatedFromOutsideItJumpsToTheEnd) {
    animations(TweenKind::Scale, 1.f);
    tween.Toggle();
    world.advance(0.3);
    // The parent is switched off, not the panel. The tween must take the end values of the opening
    // and report it within this call, as no frame runs before the checks.
    root.setActive(false);
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(1.f));
    EXPECT_EQ(journal, std::vector<std::string>{"opened"});

    root.setActive(true);
    tween.Toggle();
    world.advance(0.3);
    root.setActive(false);
    world.frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed"}));
    root.setActive(true);
    // The parent is active again, so the panel's own flag must have been switched off by the
    // interrupted close.
    EXPECT_FALSE(panel.activeInHierarchy()) << "a panel closed while hidden stays closed";
}

// No frame is run at all: with nothing to advance the animation, both requests must reach their
// end state inside the call.
TEST(TweenAlone, WithoutTheUiServiceARequestFinishesAtOnce) {
    World world;
    GameObject& panel = world.createObject("Panel");
    auto& tween = panel.addComponent<UITween>();
    panel.setActive(false);
    tween.Toggle();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_EQ(panel.transform().localScale(), glm::vec3(1.f));
    tween.Toggle();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(Tween, ATweenDestroyedMidWayDropsOut) {
    animations(TweenKind::Scale, 1.f);
    tween.Toggle();
    world.advance(0.1);
    // The panel and its tween are gone from here on, so their references must not be used again.
    // The world then runs past the animation's length, and neither end may be reported.
    world.destroyImmediate(panel);
    world.advance(1.0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
