/*
 * Checks how key and gamepad presses reach the buttons and press-and-release lists bound to them.
 * A test posts key events to the input, runs a world frame so that the UI acts on them, then
 * compares a journal that the callbacks write into through a Counter. Because the journal keeps
 * order and repeats, it shows double clicks, missing releases and wrong order alike. Parameterised
 * cases cover plain clicks and the ways a button can be out of use; the later tests cover
 * rebinding, holds shared by keys and fingers, and bindings read from scene text.
 */
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTypes.h"

using namespace bc;
using namespace bc::test;

namespace {

using Keys = std::vector<InputEvent>;
using Journal = std::vector<std::string>;

// Play answers Return and the pad's Start, Quit answers Escape (the pad's East stands for it), Mute
// has no keys.
class KeyButtons : public UiTest {
  protected:
    // Members are built in the order they are declared, so the canvas must come before the boxes
    // placed under it, and all of them exist when the constructor body runs.
    GameObject& root = canvas();
    GameObject& play = box(root, "Play", {100, 100}, {300, 200});
    GameObject& quit = box(root, "Quit", {400, 100}, {600, 200});
    GameObject& mute = box(root, "Mute", {700, 100}, {900, 200});
    Counter& log = counter();

    // The counter writes into the fixture's journal through a pointer, and each button notes its
    // own object's name, so the journal reads as the list of clicks.
    KeyButtons() {
        log.journal = &journal;
        for (GameObject* o : {&play, &quit, &mute})
            button(*o, o->name());
        play.getComponent<Button>()->bindKeys(KeyCode::Return, KeyCode::GamepadStart);
        quit.getComponent<Button>()->bindKeys(KeyCode::Escape, KeyCode::None);
    }
    // Returns the new button so that a caller can bind keys to it in the same statement.
    Button& button(GameObject& o, const std::string& note) {
        Button& b = o.addComponent<Button>();
        b.onClick = callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of(note));
        return b;
    }
    // Everything is posted before the one frame runs, so the events count as input of the same
    // frame. To spread a press and its release over time, call this twice.
    void frame(const Keys& keys) {
        for (const InputEvent& e : keys)
            input.post(e);
        world.frame(kFrame);
    }
    // Leaves no key held afterwards, so the next tap of the same key is a fresh press.
    void tapKey(KeyCode k) { frame({InputEvent::keyDown(k), InputEvent::keyUp(k)}); }
};

struct KeyCase {
    const char* what;
    Keys keys;
    // The whole journal expected after the frame, in click order; empty means that nothing may
    // click.
    Journal clicked;
};

// In the row with two keys Escape is posted before Return, yet Play is expected before Quit: the
// clicks do not follow the order of the events.
const KeyCase kKeyCases[] = {
    {"its key", {InputEvent::keyDown(KeyCode::Return)}, {"Play"}},
    {"its gamepad button", {InputEvent::keyDown(KeyCode::GamepadStart)}, {"Play"}},
    {"down and up in one frame",
     {InputEvent::keyDown(KeyCode::Return), InputEvent::keyUp(KeyCode::Return)},
     {"Play"}},
    {"a key that stands for it", {InputEvent::keyDown(KeyCode::GamepadEast)}, {"Quit"}},
    {"two keys, two buttons",
     {InputEvent::keyDown(KeyCode::Escape), InputEvent::keyDown(KeyCode::Return)},
     {"Play", "Quit"}},
    {"its key and its pad button together",
     {InputEvent::keyDown(KeyCode::Return), InputEvent::keyDown(KeyCode::GamepadStart)},
     {"Play"}},
    {"a key bound to nothing", {InputEvent::keyDown(KeyCode::Space)}, {}},
    {"a key going up alone", {InputEvent::keyUp(KeyCode::Return)}, {}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the type
// it prints.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class KeyClick : public KeyButtons, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyClick, AKeyClicksTheButtonsBoundToItOnTheFrameItGoesDown) {
    const KeyCase& c = GetParam();
    frame(c.keys);
    EXPECT_EQ(journal, c.clicked) << c.what;
    // In the rows that post no key-up the key is still down through this half second, so a click
    // repeated by holding would show up as an extra entry.
    world.advance(0.5);
    EXPECT_EQ(journal, c.clicked) << c.what << ": held, it does not click again";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyClick, ::testing::ValuesIn(kKeyCases));

// One way to put a button out of use. The test calls it with true and later with false on the same
// objects, so the second call must undo exactly what the first did.
struct Blocker {
    const char* what;
    std::function<void(GameObject& canvas, GameObject& button, bool)>
        block;  // true: in the way; false: out again
};

const Blocker kBlockers[] = {
    {"hidden", [](GameObject&, GameObject& play, bool on) { play.setActive(!on); }},
    {"not interactable",
     [](GameObject&, GameObject& play, bool on) { play.getComponent<Button>()->interactable = !on; }},
    {"switched off",
     [](GameObject&, GameObject& play, bool on) { play.getComponent<Button>()->setEnabled(!on); }},
    {"under a non-interactable group",
     [](GameObject& root, GameObject&, bool on) {
         // The first call adds the group and the second finds it again, so turning the block off
         // changes the same group that turned it on.
         CanvasGroup* g = root.getComponent<CanvasGroup>();
         if (!g) g = &root.addComponent<CanvasGroup>();
         g->interactable = !on;
     }},
    {"on a canvas that is off",
     [](GameObject& root, GameObject&, bool on) { root.getComponent<Canvas>()->setEnabled(!on); }},
};

void PrintTo(const Blocker& b, std::ostream* os) {
    *os << b.what;
}

class KeyBlocked : public KeyButtons, public ::testing::WithParamInterface<Blocker> {};

// The journal is not cleared between the two halves. A single "Play" at the end therefore also
// shows that the presses made while blocked were dropped, not kept for later.
TEST_P(KeyBlocked, OnlyAButtonAFingerCouldUseTakesItsKey) {
    const Blocker& b = GetParam();
    b.block(root, play, true);
    tapKey(KeyCode::Return);
    tapKey(KeyCode::GamepadStart);
    EXPECT_TRUE(journal.empty()) << b.what;
    b.block(root, play, false);
    tapKey(KeyCode::Return);
    EXPECT_EQ(journal, Journal{"Play"}) << b.what << ", then back";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyBlocked, ::testing::ValuesIn(kBlockers));

// One press matches both of the button's bindings, since South is its pad button and also stands
// for its key; it must still count as one click.
TEST_F(KeyButtons, AButtonOnTwoKeysThatGoDownTogetherClicksOnce) {
    // The pad's South also stands for Space.
    mute.getComponent<Button>()->bindKeys(KeyCode::Space, KeyCode::GamepadSouth);
    tapKey(KeyCode::GamepadSouth);
    EXPECT_EQ(journal, Journal{"Mute"});
}

// Builds an action aimed at the object itself, so it sets a target, an operation and an argument
// but no component.
EventAction setActive(GameObject& target, bool on) {
    EventAction a;
    a.target = Handle<GameObject>(&target);
    a.operation = "SetActive";
    a.argument = Argument::of(on);
    return a;
}

TEST_F(KeyButtons, AClickActsOnlyOnTheButtonsThatWereThereWhenTheKeyWentDown) {
    // Quit opens a confirmation whose Yes is on Escape too: one press must not answer it at once. Quit
    // also hides Play, bound to Escape after it: hidden before its turn, Play takes no click.
    GameObject& yes = box(root, "Yes", {400, 300}, {600, 400});
    button(yes, "Yes").bindKeys(KeyCode::Escape, KeyCode::None);
    // Hidden after binding, so it can take a key only once Quit's click has shown it.
    yes.setActive(false);
    play.getComponent<Button>()->bindKeys(KeyCode::Escape, KeyCode::None);
    EventList& onQuit = quit.getComponent<Button>()->onClick;
    // Appended behind the note that the fixture put in the list, so Quit still writes to the
    // journal as well as switching the other two.
    onQuit.actions.push_back(setActive(yes, true));
    onQuit.actions.push_back(setActive(play, false));

    tapKey(KeyCode::Escape);
    EXPECT_EQ(journal, Journal{"Quit"});
    ASSERT_TRUE(yes.activeSelf());
    EXPECT_FALSE(play.activeSelf());
    // Yes is active before this press begins, so now it clicks too, after Quit. Play is still
    // hidden and adds nothing.
    tapKey(KeyCode::Escape);
    EXPECT_EQ(journal, (Journal{"Quit", "Quit", "Yes"}));
}

TEST_F(KeyButtons, TheIndexFollowsRebindingAndAServiceMadeLate) {
    Button& p = *play.getComponent<Button>();
    p.bindKeys(KeyCode::P, KeyCode::None);
    tapKey(KeyCode::Return);
    tapKey(KeyCode::GamepadStart);
    EXPECT_TRUE(journal.empty()) << "the old keys let go";
    tapKey(KeyCode::P);
    EXPECT_EQ(journal, Journal{"Play"});

    p.setEnabled(false);
    // Binding a disabled button must not be lost: the new key has to work as soon as the button is
    // enabled again.
    p.bindKeys(KeyCode::Q, KeyCode::None);
    p.setEnabled(true);
    tapKey(KeyCode::Q);
    EXPECT_EQ(journal, (Journal{"Play", "Play"})) << "rebound while off, indexed when back on";

    // A scene made before its UI service: the service finds the bound buttons already on.
    World late;
    Input lateInput{late};
    GameObject& c = late.createObject("Canvas");
    c.addComponent<RectTransform>();
    c.addComponent<Canvas>();
    GameObject& b = late.createObject("B", &c.transform());
    b.addComponent<RectTransform>();
    Counter& lateLog = late.createObject("Log").addComponent<Counter>();
    Button& lateButton = b.addComponent<Button>();
    // The key is written into the field without bindKeys, and the UI service is made further down,
    // so the service has to read the binding from the button itself.
    lateButton.key = KeyCode::Tab;
    lateButton.onClick = callOn(lateLog.gameObject(), Counter::staticType(), "Hit");
    UiSystem lateUi{late};
    lateInput.post(InputEvent::keyDown(KeyCode::Tab));
    late.frame(kFrame);
    EXPECT_EQ(lateLog.hits, 1);
}

// ---- press and release lists held by keys ----

// Fire is held by the pad's right shoulder or Left Shift.
class KeyHold : public KeyButtons {
  protected:
    // The area contains the point (1100, 100), which the finger test below presses.
    GameObject& fire = box(root, "Fire", {1000, 0}, {1280, 200});
    PointerEvents& events = fire.addComponent<PointerEvents>();

    // Press and release write to the same journal, so a missing, doubled or misplaced release
    // shows in one comparison.
    KeyHold() {
        events.onDown =
            callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of(std::string("down")));
        events.onUp =
            callOn(log.gameObject(), Counter::staticType(), "Note", Argument::of(std::string("up")));
        events.bindKeys(KeyCode::LeftShift, KeyCode::GamepadRightShoulder);
    }
};

TEST_F(KeyHold, HeldWhileTheGamepadButtonIsDown) {
    frame({InputEvent::keyDown(KeyCode::GamepadRightShoulder)});
    EXPECT_EQ(journal, Journal{"down"});
    EXPECT_TRUE(events.pressed());
    EXPECT_TRUE(events.heldByKey());
    world.advance(0.5);
    EXPECT_EQ(journal, Journal{"down"}) << "held: nothing more";
    frame({InputEvent::keyUp(KeyCode::GamepadRightShoulder)});
    EXPECT_EQ(journal, (Journal{"down", "up"}));
    EXPECT_FALSE(events.pressed());

    // The button is up again by the end of the frame, so looking only at the final key state would
    // miss the press; both callbacks are still due.
    frame({InputEvent::keyDown(KeyCode::GamepadRightShoulder),
           InputEvent::keyUp(KeyCode::GamepadRightShoulder)});
    EXPECT_EQ(journal, (Journal{"down", "up", "down", "up"})) << "a press and release in one frame";
}

// The keys share one hold. Shift starts it, the shoulder button joins without a second "down",
// Shift leaves with the count still at 1, and the last key up sends the one "up".
TEST_F(KeyHold, TwoKeysHoldItOnceUntilBothLetGo) {
    frame({InputEvent::keyDown(KeyCode::LeftShift)});
    frame({InputEvent::keyDown(KeyCode::GamepadRightShoulder)});
    frame({InputEvent::keyUp(KeyCode::LeftShift)});
    EXPECT_EQ(journal, Journal{"down"});
    EXPECT_EQ(events.pressCount(), 1);
    frame({InputEvent::keyUp(KeyCode::GamepadRightShoulder)});
    EXPECT_EQ(journal, (Journal{"down", "up"}));
}

TEST_F(KeyHold, SwitchedOffWhileHeldItLetsGoAtOnceAndOnce) {
    for (const auto& [what, off, on] :
         std::initializer_list<std::tuple<const char*, std::function<void()>, std::function<void()>>>{
             {"disabled", [&] { events.setEnabled(false); }, [&] { events.setEnabled(true); }},
             {"hidden", [&] { fire.setActive(false); }, [&] { fire.setActive(true); }}}) {
        // Both rounds use the same objects, so the journal is emptied here, and the key-up at the
        // end of a round leaves the key free for the next.
        journal.clear();
        frame({InputEvent::keyDown(KeyCode::GamepadRightShoulder)});
        // No frame runs between this call and the check: the release must be sent from within the
        // switch-off, while the key is still down.
        off();
        EXPECT_EQ(journal, (Journal{"down", "up"})) << what;
        EXPECT_FALSE(events.heldByKey()) << what;
        on();
        world.advance(0.1);
        EXPECT_EQ(journal, (Journal{"down", "up"}))
            << what << ": back on, the held key does not press it again";
        frame({InputEvent::keyUp(KeyCode::GamepadRightShoulder)});
        EXPECT_EQ(journal, (Journal{"down", "up"})) << what << ": no second release when the button lifts";
    }
}

// Unlike two keys, a finger and a key are separate holds: the count reaches 2, and each brings its
// own "down" and "up".
TEST_F(KeyHold, AFingerAndAKeyHoldItSideBySide) {
    frame({InputEvent::keyDown(KeyCode::LeftShift)});
    down({1100, 100}, 4);
    EXPECT_EQ(events.pressCount(), 2);
    frame({InputEvent::keyUp(KeyCode::LeftShift)});
    EXPECT_TRUE(events.pressed()) << "the finger still holds it";
    up({1100, 100}, 4);
    EXPECT_EQ(journal, (Journal{"down", "down", "up", "up"}));
}

TEST_F(KeyHold, NotPressedWhereAFingerCouldNotPressIt) {
    // The group sits on the canvas, above the Fire box, so the block has to be inherited.
    root.addComponent<CanvasGroup>().interactable = false;
    frame({InputEvent::keyDown(KeyCode::LeftShift)});
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(events.heldByKey());
}

// ---- from a scene file ----

TEST(KeyBindingScene, KeysAreDesignerValues) {
    TypeRegistry registry;
    registerInputTypes(registry);
    registerRenderTypes(registry);
    registerUiTypes(registry);
    Counter::registerOps();
    registry.add<Counter>();  // its operations are on its type already
    const ProjectSettings project;
    World world;
    Input input{world};
    UiSystem ui{world};
    SceneLoader loader(world, registry, project, BC_FIXTURES "/ui");
    const LoadResult r = loader.loadSceneText(R"({"objects": [
        {"name": "Log", "id": "log", "components": [{"type": "Counter"}]},
        {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
          {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button", "fields": {"key": "Escape", "gamepadButton": "GamepadStart",
              "onClick": [{"target": {"ref": "#log"}, "component": "Counter", "operation": "Hit"}]}}]},
          {"name": "Brake", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "PointerEvents", "fields": {"gamepadButton": "GamepadLeftShoulder"}}]}]}]})",
                                              "scenes/Keys.json");
    ASSERT_TRUE(r.ok()) << describe(r.errors);
    const Button& pause = *world.find("Hud/Pause")->getComponent<Button>();
    EXPECT_EQ(pause.key, KeyCode::Escape);
    EXPECT_EQ(pause.gamepadButton, KeyCode::GamepadStart);
    const Counter& log = *world.find("Log")->getComponent<Counter>();
    // Pause is pressed through its pad button, not its key. Brake has no callbacks, so its hold is
    // read from the component.
    input.post(InputEvent::keyDown(KeyCode::GamepadStart));
    input.post(InputEvent::keyDown(KeyCode::GamepadLeftShoulder));
    world.frame(1.f / 60.f);
    EXPECT_EQ(log.hits, 1);
    EXPECT_TRUE(world.find("Hud/Brake")->getComponent<PointerEvents>()->heldByKey());

    // A key name that is not known must fail the load, and the error text must mention the field,
    // so that a designer can find it.
    const LoadResult bad = loader.loadSceneText(R"({"objects": [{"name": "B", "components": [
        {"type": "Button", "fields": {"key": "Spacebar"}}]}]})",
                                                "scenes/Bad.json");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(describe(bad.errors).find("key"), std::string::npos) << describe(bad.errors);
}

}  // namespace
