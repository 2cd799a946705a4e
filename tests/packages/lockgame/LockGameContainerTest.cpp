/*
 * Tests the small lock games together with the container that opens them and reports their result.
 * Begin hides the HUD and activates the game's panel, which starts the game. The game's outcome
 * then returns through the container, which restores the HUD, shows a banner and runs an event
 * list. The games also have to work without a container, so the safe and the wire panel are tested
 * alone. Fixed seeds make the puzzles repeatable, and a seed has to be set before the object is
 * activated.
 */
#include <gtest/gtest.h>

#include "packages/lockgame/BombWire.h"
#include "packages/lockgame/LockGameContainer.h"
#include "packages/lockgame/SafeDial.h"
#include "packages/lockgame/WirePanel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc::test {
namespace {

// A container with two HUD objects, its banners, and a bomb game (seed 2: the third wire) on a closed panel.
struct Frame {
    // The panel is deactivated before BombWire is added, so the seed is in place when the game
    // starts. The other pointers refer to objects that live in world.
    Frame() {
        GameObject& root = world.createObject("Lock");
        container = &root.addComponent<LockGameContainer>();
        hud = &world.createObject("Controls");
        panel = &world.createObject("Game", &root.transform());
        panel->setActive(false);  // closed: the game starts when it opens
        bomb = &panel->addComponent<BombWire>();
        bomb->seed = 2;
        won = &world.createObject("Won", &root.transform());
        lost = &world.createObject("Lost", &root.transform());
        won->setActive(false);
        lost->setActive(false);
        container->hudObjects = {hud};
        container->game = panel;
        container->successPanel = won;
        container->failurePanel = lost;
        // Gives both lists the same action, switching on a hidden marker, so a test can tell which
        // list ran by looking at its marker. The second half of the pair is the address of the
        // member to fill.
        for (auto [list, marker] :
             {std::pair{&container->onSuccess, &succeeded}, std::pair{&container->onFailure, &failed}}) {
            *marker = &world.createObject("Marker");
            (*marker)->setActive(false);
            EventAction a;
            // No component is named, because SetActive belongs to the object itself.
            a.target = Handle<GameObject>(*marker);
            a.operation = "SetActive";
            a.argument = Argument::of(true);
            list->actions.push_back(a);
        }
        world.frame(1.f / 60.f);
    }
    World world;
    LockGameContainer* container = nullptr;
    GameObject* hud = nullptr;
    GameObject* panel = nullptr;
    BombWire* bomb = nullptr;
    GameObject* won = nullptr;
    GameObject* lost = nullptr;
    GameObject* succeeded = nullptr;
    GameObject* failed = nullptr;
};

TEST(LockGameContainer, BeginHidesTheHudAndOpensTheGameWhoseResultBringsItBackOnce) {
    Frame f;
    f.container->Begin();
    EXPECT_FALSE(f.hud->activeSelf());
    EXPECT_TRUE(f.panel->activeSelf());
    ASSERT_TRUE(f.bomb->started());
    EXPECT_EQ(f.bomb->rules()->answer(), 2);
    // Wire 2 is the answer, so this wins. The HUD, banner and marker are checked with no frame in
    // between: the result must travel through the container within the call.
    f.bomb->Cut(2);
    EXPECT_TRUE(f.hud->activeSelf());
    EXPECT_TRUE(f.won->activeSelf());
    EXPECT_TRUE(f.succeeded->activeSelf());
    EXPECT_TRUE(f.container->decided());
    // A late result is tried from both sides, on the container directly and through the game with
    // a wrong wire.
    f.container->Failure();
    f.bomb->Cut(0);
    EXPECT_FALSE(f.lost->activeSelf()) << "an outcome is reported once";
    EXPECT_FALSE(f.failed->activeSelf());
    EXPECT_EQ(f.bomb->rules()->outcome(), LockGameOutcome::Won) << "input after the result changes nothing";
}

TEST(LockGameContainer, AGameStartedTwiceKeepsItsPuzzleAndItsClock) {
    Frame f;
    f.container->Begin();
    f.world.advance(2.0);
    const float left = f.bomb->rules()->timeLeft();
    EXPECT_LT(left, 29.f);
    // Closing and reopening must resume the same game. A restart would put the clock back to its
    // full time.
    f.panel->setActive(false);
    f.container->Begin();
    EXPECT_FLOAT_EQ(f.bomb->rules()->timeLeft(), left);
    // Less than 29 s were left, so 40 s is sure to run out.
    f.world.advance(40.0);
    EXPECT_TRUE(f.lost->activeSelf()) << "the timer ran out";
    EXPECT_TRUE(f.failed->activeSelf());
    EXPECT_TRUE(f.hud->activeSelf());
}

TEST(LockGameContainer, AGameWithoutAContainerStillDecidesAndInputBeforeItStartsDoesNothing) {
    World world;
    GameObject& o = world.createObject("Safe");
    o.setActive(false);
    SafeDial& safe = o.addComponent<SafeDial>();
    safe.seed = 2;
    // There are no rules yet while the object is inactive, so both inputs have to cope with a null
    // rules().
    safe.Set();
    safe.TurnRight();
    EXPECT_EQ(safe.rules(), nullptr);
    o.setActive(true);
    // Three tries on the untouched dial lose with this seed. The turn that follows must leave the
    // dial at 0.
    for (int i = 0; i < 3; ++i)
        safe.Set();
    EXPECT_EQ(safe.rules()->outcome(), LockGameOutcome::Lost);
    EXPECT_TRUE(safe.finished());
    safe.TurnRight();
    EXPECT_EQ(safe.rules()->dial(), 0);
}

TEST(WirePanel, AFingerDrawsFromATerminalAndLiftingLetsTheWireGo) {
    World world;
    GameObject& o = world.createObject("Panel");
    o.setActive(false);
    WirePanel& panel = o.addComponent<WirePanel>();
    panel.seed = 2;  // pair 0 along the top row, from (0, 0) to (4, 0)
    o.setActive(true);
    // Taken after activation, since the rules are created when the game starts.
    const WirePanelRules& rules = *panel.rules();
    ASSERT_EQ(rules.terminal(0), 0);
    ASSERT_EQ(rules.terminal(4), 0);
    // The first flag marks the moment of touching down, the second that the finger is still down.
    // A wire begins just where the finger lands, so sliding on from an empty cell draws nothing.
    panel.PointerAt(1, true, true);  // down beside the terminal: nothing to draw
    panel.PointerAt(2, false, true);
    EXPECT_EQ(rules.wireAt(2), WirePanelRules::kNone);
    panel.PointerAt(-1, false, false);
    panel.PointerAt(0, true, true);
    // Cells 0, 1, 2 and 3 make a wire of 4. The frame off the board neither adds a cell nor breaks
    // the wire.
    for (int cell : {1, 2, -1, 3})
        panel.PointerAt(cell, false, true);  // -1: off the board for a frame
    EXPECT_EQ(rules.wire(0).size(), 4u);
    panel.PointerAt(-1, false, false);
    EXPECT_EQ(rules.drawing(), WirePanelRules::kNone);
    // Held, but without a new touch since the lift, so reaching the far terminal must not join the
    // pair.
    panel.PointerAt(4, false, true);
    EXPECT_FALSE(rules.joined(0)) << "a lifted finger draws nothing";
    panel.PointerAt(3, true, true);  // back on the wire's end: drawing goes on
    panel.PointerAt(4, false, true);
    EXPECT_TRUE(rules.joined(0));
    EXPECT_EQ(panel.cursor(), 4);
}

}  // namespace
}  // namespace bc::test
