/*
 * Tests a conversation zone together with the component that types its text. Entering opens a
 * panel and types the current page; the level manager's relays then turn the pages and finally
 * confirm the talk, which fires the done events and puts the summary and the minimap back. Typing
 * follows real time, because the level's start holds game time at zero, so the tests wait in
 * simulated real seconds. Other cases drop the level manager, leave midway, or empty the page
 * list.
 */
#include <gtest/gtest.h>

#include "game/missions/AutoType.h"
#include "game/missions/TriggerActionScript_Old.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/game/missions/MissionRig.h"

namespace bc::test {
namespace {

// A conversation zone and its panel: the typed text first, then the speaker's name and the two buttons.
// Entry opens the panel; the level manager's relays step and end the talk.
struct Talk : MissionRig {
    // Passing false builds the rig without a level manager, and an empty list gives a zone with
    // nothing to say.
    explicit Talk(bool withLevel = true, std::vector<std::string> pages = {"Hi.", "Two", "Bye!"})
        : MissionRig(withLevel) {
        panel = &make("Panel");
        GameObject& story = make("Story", panel);
        typed = &story.addComponent<Text>();
        typing = &story.addComponent<AutoType>();
        make("Speaker", panel).addComponent<Text>().text = "Boss";
        next = &make("Next", panel);
        next->addComponent<Button>();
        ok = &make("OK", panel);
        okButton = &ok->addComponent<Button>();
        // Starts out dead, so that a pressable OK after the entry is the work of the zone.
        okButton->interactable = false;
        ok->setActive(false);  // the zone shows every button when it starts
        panel->setActive(false);

        GameObject& o = make("Talk");
        zone = &o.addComponent<TriggerActionScript_Old>();
        zone->PointUI = panel;
        zone->PointText = std::move(pages);
        zone->activatorTags = {"Player"};
        zone->SummaryPoint = "Find the van";
        zone->UpdateSummaryPoint = true;
        // The panel opens through the zone's own enter events, in the same way as the done and
        // left markers record the other two event lists.
        switchesOn(zone->TriggerEnter_Events, *panel);
        done = &marker("Done");
        left = &marker("Left");
        switchesOn(zone->Trigger_ConversationDone_OK, *done);
        switchesOn(zone->TriggerExit_Events, *left);
        walker = &visitor("Walker", "Player");
        // The zone starts in this frame, after everything is wired: it takes page one, shows the
        // buttons and finds the managers if there are any.
        frames(1);
    }
    void frames(int n) { g.frames(n); }
    // Real seconds pass while game time stands still, as under the HUD's pause.
    void realSeconds(double s) { g.seconds(s); }
    void enter() {
        zone->onTriggerEnter(*walker);
        // The relays reach a zone through this field, so without it ConversationUpdate would have
        // no talk to step. The find keeps gm() from being asked for in a rig that has none.
        if (g.world->find("GameManager")) gm().currentAreaOfBreak = zone;  // the player's own step
    }

    GameObject* panel = nullptr;
    Text* typed = nullptr;
    AutoType* typing = nullptr;
    GameObject* next = nullptr;
    GameObject* ok = nullptr;
    Button* okButton = nullptr;
    TriggerActionScript_Old* zone = nullptr;
    GameObject* done = nullptr;
    GameObject* left = nullptr;
    Collider* walker = nullptr;
};

TEST(ConversationZone, StartsReadyOnPageOneWithEveryButtonShown) {
    Talk t;
    // The story index counts from 1: with three pages it runs from 1 to 3, and 3 is the last page.
    EXPECT_EQ(t.zone->storyIndex, 1);
    EXPECT_EQ(t.typing->story, "Hi.");
    EXPECT_TRUE(t.ok->activeSelf());
    EXPECT_EQ(t.zone->GM.get(), &t.gm());
    EXPECT_EQ(t.zone->UIC.get(), &t.hud());
}

TEST(ConversationZone, ThreePagesTypedInRealTimeSteppedByTheRelayAndConfirmed) {
    Talk t;
    ASSERT_FLOAT_EQ(t.g.world->time().timeScale(), 0.f) << "the level's start holds game time";
    // The minimap and the summary are switched on first, so that the entry has something to hide.
    t.gm().minimapCam->setActive(true);
    t.hud().SummaryPointUI->setActive(true);
    t.enter();
    EXPECT_TRUE(t.panel->activeSelf());
    EXPECT_FALSE(t.gm().minimapCam->activeSelf());
    EXPECT_FALSE(t.hud().SummaryPointUI->activeSelf());
    EXPECT_TRUE(t.okButton->interactable);
    // The first character comes at once, the second at 0.03 s and the third at 0.06 s, so 0.05 s
    // shows two.
    t.realSeconds(0.05);
    EXPECT_EQ(t.typed->text, "Hi") << "one character every 0.03 s";
    t.realSeconds(0.1);
    EXPECT_EQ(t.typed->text, "Hi.");

    t.gm().ConversationUpdate();
    // No time has passed since the step: the old text is gone and the first character is typed
    // within the call.
    EXPECT_EQ(t.typed->text, "T") << "the new page starts over";
    t.realSeconds(0.2);
    EXPECT_EQ(t.typed->text, "Two");
    EXPECT_TRUE(t.next->activeSelf());
    t.gm().ConversationUpdate();
    EXPECT_FALSE(t.next->activeSelf());
    t.realSeconds(0.2);
    EXPECT_EQ(t.typed->text, "Bye!");
    // A fourth page is asked for with three in the list, so index, text and routine must all stay
    // as they are.
    t.gm().ConversationUpdate();
    EXPECT_EQ(t.zone->storyIndex, 3);
    EXPECT_EQ(t.typed->text, "Bye!") << "past the last page nothing is typed again";
    EXPECT_EQ(t.typing->runningRoutines("PlayText"), 0u);

    t.gm().ConversationComplete();
    EXPECT_TRUE(t.done->activeSelf());
    EXPECT_EQ(t.hud().SummaryPointText->text, "Find the van");
    EXPECT_TRUE(t.hud().SummaryPointUI->activeSelf());
    EXPECT_TRUE(t.gm().minimapCam->activeSelf());
}

TEST(ConversationZone, ASecondStepMidPageStopsTheFirstTyping) {
    Talk t;
    t.enter();
    // At 0.04 s only "Hi" is typed, so the first routine is still alive when the step comes. Left
    // running, it would write into the second page's label.
    t.realSeconds(0.04);
    t.gm().ConversationUpdate();
    t.realSeconds(0.5);
    EXPECT_EQ(t.typed->text, "Two");
    EXPECT_EQ(t.typing->runningRoutines("PlayText"), 0u);
}

TEST(ConversationZone, LeavingFiresItsEventsAndKeepsThePage) {
    Talk t;
    t.enter();
    t.gm().ConversationUpdate();
    t.zone->onTriggerExit(*t.walker);
    EXPECT_TRUE(t.left->activeSelf());
    t.enter();
    EXPECT_EQ(t.zone->storyIndex, 2) << "the talk resumes where it stopped";
    // Visitors with another tag come and go without moving the page.
    t.zone->onTriggerEnter(t.visitor("Thug", "Enemy"));
    t.zone->onTriggerExit(t.visitor("Thug2", "Enemy"));
    EXPECT_EQ(t.zone->storyIndex, 2);
}

TEST(ConversationZone, TheMinimapFlagsAndRecordingModeDecideWhatTheHudDoes) {
    struct Case {
        bool doNotClose, doNotOpen, videoMode;
        bool shownDuring, shownAfter;
    };
    // A plain talk hides the map and brings it back; the first flag keeps it on throughout, the
    // second leaves it hidden afterwards, and recording mode hides it both during and after.
    for (const Case c : {Case{false, false, false, false, true}, Case{true, false, false, true, true},
                         Case{false, true, false, false, false}, Case{false, false, true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.doNotClose << c.doNotOpen << c.videoMode);
        Talk t;
        t.zone->DoNotCloseMiniMap = c.doNotClose;
        t.zone->DoNotOpenMiniMap = c.doNotOpen;
        t.gm().GameVideoMode = c.videoMode;
        t.gm().minimapCam->setActive(true);
        t.enter();
        EXPECT_EQ(t.gm().minimapCam->activeSelf(), c.shownDuring);
        t.gm().ConversationComplete();
        EXPECT_EQ(t.gm().minimapCam->activeSelf(), c.shownAfter);
    }
}

TEST(ConversationZone, WithoutALevelManagerItStillTypesItsPagesAndFiresItsEvents) {
    Talk t(false);
    EXPECT_FALSE(t.zone->GM);
    t.enter();
    EXPECT_TRUE(t.panel->activeSelf());
    t.realSeconds(0.2);
    EXPECT_EQ(t.typed->text, "Hi.");
    // The relays belong to the level manager, so without one the zone's own methods are called
    // directly.
    t.zone->UpdatePointText();
    t.realSeconds(0.2);
    EXPECT_EQ(t.typed->text, "Two");
    t.zone->ConversationCompleted_OK();
    EXPECT_TRUE(t.done->activeSelf());
}

TEST(ConversationZone, PageStepsNeverRunPastTheList) {
    for (const int index : {-2, 0, 1, 7}) {
        SCOPED_TRACE(index);
        Talk t(true, {});
        t.enter();
        // Set after the entry, so the step alone decides. With no pages even -2 and 7 must come
        // back unchanged and nothing may be typed.
        t.zone->storyIndex = index;
        t.zone->UpdatePointText();
        EXPECT_EQ(t.zone->storyIndex, index);
        t.realSeconds(0.1);
        EXPECT_EQ(t.typed->text, "");
    }
}

TEST(AutoType, TypesInRealTimeAtTimeScaleZeroAndAStoryChangeWaitsForARestart) {
    MissionRig r(false);
    r.g.world->time().setTimeScale(0.f);
    GameObject& o = r.make("Line");
    // Inactive while it is put together, so typing first starts when the label and the story are
    // both in place.
    o.setActive(false);
    Text& label = o.addComponent<Text>();
    label.text = "old";
    AutoType& typing = o.addComponent<AutoType>();
    typing.story = "abcdé";
    o.setActive(true);
    EXPECT_EQ(label.text, "a") << "enabling empties the label and types the first character";
    r.g.frames(1);
    EXPECT_EQ(label.text, "a");
    // The running routine goes on with the story it started with; the new one is taken up only
    // when the object is switched off and on again.
    typing.story = "zzzzzzzzzz";
    r.g.seconds(0.06);
    EXPECT_EQ(label.text, "abc");
    r.g.seconds(0.2);
    EXPECT_EQ(label.text, "abcdé") << "é is one character of two bytes";
    o.setActive(false);
    o.setActive(true);
    // Ten characters need nine waits of 0.03 s, 0.27 s in all, so half a second is enough for the
    // whole text.
    r.g.seconds(0.5);
    EXPECT_EQ(label.text, "zzzzzzzzzz");
}

}  // namespace
}  // namespace bc::test
