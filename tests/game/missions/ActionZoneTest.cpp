/*
 * Tests a trigger zone that switches objects on or off as tagged visitors come and go, opens tween
 * panels and turns the pages of a text panel. The tests call the zone's enter, exit and page
 * methods directly instead of moving bodies through it, then read the objects, the player's time
 * scale and the page index. Objects and actions are two lists paired by position, and several
 * cases rest on that pairing.
 */
#include <gtest/gtest.h>

#include "game/missions/TriggerActionScript.h"
#include "platform/audio/AudioService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITween.h"
#include "tests/game/missions/MissionRig.h"

namespace bc::test {
namespace {

using Action = TriggerActionScript::Action;

struct ActionZone : MissionRig {
    // The rig, being the base, is built first, so make() can already be used to bind the
    // reference. Only visitors tagged Player set the zone off.
    ActionZone() : zone(make("Zone").addComponent<TriggerActionScript>()) {
        zone.activatorTags = {"Player"};
        zone.gameManager = &gm();
    }
    TriggerActionScript& zone;
};

TEST(ActionZone, EntryAndExitApplyEachActionToTheObjectAtItsPlaceAndOnlyForListedTags) {
    ActionZone z;
    GameObject& door = z.make("Door");
    GameObject& gate = z.marker("Gate");
    GameObject& odd = z.make("Odd");
    z.zone.triggerEnterActionObjects = {&door, &gate, &odd};
    z.zone.trtriggerEnterActionList = {Action::Disable, Action::Enable, static_cast<Action>(7)};
    z.zone.triggerExitActionObjects = {&door, &gate};
    z.zone.trtriggerExitActionList = {Action::Enable, Action::Disable};

    // The stranger comes first, while the door is still active, so a wrongly accepted tag would
    // show as a closed door.
    z.zone.onTriggerEnter(z.visitor("Thug", "Enemy"));
    EXPECT_TRUE(door.activeSelf()) << "a tag not in the list is ignored";

    Collider& player = z.visitor("Walker", "Player");
    z.zone.onTriggerEnter(player);
    EXPECT_FALSE(door.activeSelf());
    EXPECT_TRUE(gate.activeSelf());
    EXPECT_TRUE(odd.activeSelf()) << "an action of another value does nothing";
    z.zone.onTriggerExit(player);
    EXPECT_TRUE(door.activeSelf());
    EXPECT_FALSE(gate.activeSelf());
    z.zone.onTriggerEnter(player);
    EXPECT_FALSE(door.activeSelf()) << "every entry runs the actions again";
    EXPECT_TRUE(z.zone.gameObject().activeSelf());
}

TEST(ActionZone, DisablesItselfAfterTheEnterOrTheExitActionsWhenAsked) {
    // Each run sets one of the two flags, so the zone goes off after the entry in the first and
    // after the exit in the second.
    for (const bool onEnter : {true, false}) {
        SCOPED_TRACE(onEnter);
        ActionZone z;
        GameObject& gate = z.marker("Gate");
        z.zone.triggerEnterActionObjects = {&gate};
        z.zone.trtriggerEnterActionList = {Action::Enable};
        z.zone.triggerExitActionObjects = {&gate, nullptr};
        z.zone.trtriggerExitActionList = {Action::Disable};  // shorter than its objects: the rest is skipped
        (onEnter ? z.zone.disableOnTriggerEnter : z.zone.disableOnTriggerExit) = true;
        Collider& player = z.visitor("Walker", "Player");
        z.zone.onTriggerEnter(player);
        EXPECT_TRUE(gate.activeSelf());
        EXPECT_EQ(z.zone.gameObject().activeSelf(), !onEnter);
        // Called directly, so in the first run the exit actions still work on a zone that is
        // already switched off, and the gate closes in both runs.
        z.zone.onTriggerExit(player);
        EXPECT_FALSE(gate.activeSelf());
        EXPECT_FALSE(z.zone.gameObject().activeSelf());
    }
}

TEST(ActionZone, ATweenPanelOpensAndFreezesThePlayerAndNothingInTheZoneLetsGo) {
    ActionZone z;
    GameObject& panel = z.make("Panel");
    UITween& tween = panel.addComponent<UITween>();
    // Closed beforehand, so that being open afterwards is the work of the entry.
    panel.setActive(false);
    z.zone.triggerEnterActionObjects = {&panel};
    z.zone.trtriggerEnterActionList = {Action::Disable};  // the tween wins over the action
    z.zone.triggerExitActionObjects = {};
    Collider& player = z.visitor("Walker", "Player");
    z.zone.onTriggerEnter(player);
    EXPECT_TRUE(tween.isOpen());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(z.player().timeScale, 0.f);
    z.zone.onTriggerExit(player);
    // Thirty frames give a late release the chance to show itself: leaving the zone must not free
    // the player.
    z.g.frames(30);
    EXPECT_FLOAT_EQ(z.player().timeScale, 0.f);
    z.gm().Player_PauseCharacterController(1);  // the panel's own button
    EXPECT_FLOAT_EQ(z.player().timeScale, 1.f);
}

TEST(ActionZone, TheNextButtonShowsPageOneThenTwoAndHidesNextOnTheLast) {
    ActionZone z;
    GameObject& panel = z.make("Panel");
    Text& label = z.make("PointText", &panel).addComponent<Text>();
    label.text = "placed";
    GameObject& next = z.make("Next", &panel);
    // The zone is given only the panel, so it has to reach the label and the Next button through
    // it.
    z.zone.PointUI = &panel;
    z.zone.PointText = {"zero", "one", "two"};

    // The index starts at 0 and is raised before the page is shown, so the first call gives "one"
    // and never "zero".
    z.zone.UpdatePointText();
    EXPECT_EQ(z.zone.text_Index, 1);
    EXPECT_EQ(label.text, "one");
    EXPECT_TRUE(next.activeSelf());
    z.zone.UpdatePointText();
    EXPECT_EQ(label.text, "two");
    EXPECT_FALSE(next.activeSelf());
    for (int i = 0; i < 3; ++i)
        z.zone.UpdatePointText();
    EXPECT_EQ(z.zone.text_Index, 2) << "it never runs past the last page nor wraps";
    EXPECT_EQ(label.text, "two");
}

TEST(ActionZone, PagesStayInsideTheListWhateverTheIndexOrTheReferences) {
    struct Case {
        std::vector<std::string> pages;
        int index;
        int after;
    };
    // With no pages the index is left as it is, even at -4. With two pages -3 is brought up to 0,
    // and 5 in a list of one stays 5, since there is no further page.
    for (const Case& c : {Case{{}, 0, 0}, Case{{}, -4, -4}, Case{{"a", "b"}, -3, 0}, Case{{"a"}, 5, 5}}) {
        SCOPED_TRACE(c.index);
        ActionZone z;
        z.zone.gameManager.reset();
        z.zone.PointText = c.pages;
        z.zone.text_Index = c.index;
        z.zone.UpdatePointText();  // no panel, no level manager: the page moves and nothing breaks
        EXPECT_EQ(z.zone.text_Index, c.after);
    }
}

}  // namespace
}  // namespace bc::test
