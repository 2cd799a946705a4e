/*
 * Checks that an on-screen button drives a named input axis while it is held, and lets go of it on
 * release, setNeutral, disabling or deactivation. The tests press or release first and then step
 * the world: isPressed answers at once, while the axis value moves at the next input phase.
 * Several buttons may share an axis, so the tests also cover how their holds combine and that a
 * copy does not take over the hold of its original. One test builds World and Input by hand, to
 * cover a button that exists before the service and outlives it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "InputRig.h"
#include "platform/input/InputTypes.h"
#include "platform/input/VirtualAxisButton.h"
#include "platform/reflect/TypeRegistry.h"

using namespace bc;
using bc::test::InputRig;

namespace {

// The fields are written after addComponent, so the button is already in the world when it gets
// its axis and value. That works because the axis is looked up at the press. The world owns the
// object, so the reference is good only as long as the world and the object are.
VirtualAxisButton& button(World& w, const std::string& name, const std::string& axis, float value) {
    auto& b = w.createObject(name).addComponent<VirtualAxisButton>();
    b.axisName = axis;
    b.value = value;
    return b;
}

struct CarButton {
    const char* name;
    const char* axis;
    float value;
};
const CarButton kCarButtons[] = {
    {"Accel", "Vertical", 1.f},
    {"brake", "Vertical", -1.f},
    {"left", "Horizontal", -1.f},
    {"right", "Horizontal", 1.f},
};

TEST(VirtualAxisButton, DrivesItsAxisWhileHeld) {
    for (const CarButton& c : kCarButtons) {
        // A fresh rig for each row keeps rows apart: Accel and brake share "Vertical", and a hold
        // left over from one would hide an error in the other.
        InputRig r;
        VirtualAxisButton& b = button(r.world, c.name, c.axis, c.value);
        b.press();
        EXPECT_TRUE(b.isPressed()) << c.name;
        EXPECT_EQ(r.input.getAxisRaw(c.axis), 0.f) << c.name << ": the axis moves at the next input phase";
        r.step();
        EXPECT_EQ(r.input.getAxisRaw(c.axis), c.value) << c.name;
        EXPECT_EQ(r.input.getAxis(c.axis), c.value) << c.name << ": on-screen buttons are not smoothed";
        r.step(30);
        EXPECT_EQ(r.input.getAxisRaw(c.axis), c.value) << c.name << ": held, it keeps driving";
        b.release();
        EXPECT_FALSE(b.isPressed()) << c.name;
        r.step();
        EXPECT_EQ(r.input.getAxisRaw(c.axis), 0.f) << c.name;
    }
}

// Holds on one axis are ranked by when they were pressed, not added up: left then right gives 1,
// not -1 + 1 = 0. Releasing right uncovers the older hold, so the axis returns to -1 without a new
// press of left.
TEST(VirtualAxisButton, TheLatestOfTwoOpposedButtonsWins) {
    InputRig r;
    VirtualAxisButton& left = button(r.world, "left", "Horizontal", -1.f);
    VirtualAxisButton& right = button(r.world, "right", "Horizontal", 1.f);
    left.press();
    r.step();
    right.press();
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 1.f);
    right.release();
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Horizontal"), -1.f) << "left is still held";
    // If a repeated press counted as a second hold, the single release below would leave the axis
    // at -1.
    left.press();  // already held: nothing new
    left.release();
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 0.f);
}

TEST(VirtualAxisButton, SetNeutralReleasesTheFourCarButtons) {
    InputRig r;
    VirtualAxisButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        const CarButton& c = kCarButtons[i];
        buttons[i] = &button(r.world, c.name, c.axis, c.value);
    }
    // The indices follow the order of kCarButtons: 0 is Accel (Vertical 1) and 2 is left
    // (Horizontal -1).
    buttons[0]->press();  // accelerating and steering left when the game pauses
    buttons[2]->press();
    r.step();
    ASSERT_EQ(r.input.getAxisRaw("Vertical"), 1.f);
    ASSERT_EQ(r.input.getAxisRaw("Horizontal"), -1.f);
    // The axes must still fall to zero with game time standing still, since the step after
    // setNeutral runs at time scale 0.
    r.world.time().setTimeScale(0.f);
    // setNeutral goes to all four, though only two are held: on the others it has nothing to let
    // go of.
    for (VirtualAxisButton* b : buttons)
        b->setNeutral();
    for (VirtualAxisButton* b : buttons)
        EXPECT_FALSE(b->isPressed());
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Vertical"), 0.f);
    EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 0.f);
    // The brake holds nothing at this point, so this is a release without a press. It must leave
    // no trace that would spoil the real press two lines below.
    buttons[1]->release();  // the finger lifts later: nothing more happens
    r.world.time().setTimeScale(1.f);
    buttons[1]->press();
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Vertical"), -1.f) << "a fresh press works after neutral";
}

TEST(VirtualAxisButton, SwitchedOffItLetsGoAndTakesNoPress) {
    struct Case {
        const char* name;
        bool deactivateObject;
    } const cases[] = {{"disabled", false}, {"object deactivated", true}};
    for (const Case& c : cases) {
        InputRig r;
        VirtualAxisButton& b = button(r.world, "Accel", "Vertical", 1.f);
        b.press();
        r.step();
        c.deactivateObject ? b.gameObject().setActive(false) : b.setEnabled(false);
        EXPECT_FALSE(b.isPressed()) << c.name;
        r.step();
        EXPECT_EQ(r.input.getAxisRaw("Vertical"), 0.f) << c.name;
        // A press while switched off has to be dropped, not remembered: neither isPressed nor the
        // axis may show it after the step.
        b.press();
        r.step();
        EXPECT_FALSE(b.isPressed()) << c.name;
        EXPECT_EQ(r.input.getAxisRaw("Vertical"), 0.f) << c.name;
    }
}

TEST(VirtualAxisButton, AnAxisOfItsOwnIsDeclaredForIt) {
    InputRig r;
    VirtualAxisButton& b = button(r.world, "Nitro", "Boost", 0.5f);
    // An id of -1 means that no such axis is known yet. The press itself declares it, so the id is
    // valid before any step, and only the value 0.5 waits for the input phase.
    EXPECT_EQ(r.input.axisId("Boost"), -1);
    b.press();
    const int id = r.input.axisId("Boost");
    ASSERT_GE(id, 0);
    r.step();
    EXPECT_EQ(r.input.getAxisRaw(id), 0.5f);
}

TEST(VirtualAxisButton, WithoutTheServiceItDoesNothing) {
    World w;
    VirtualAxisButton& b = button(w, "Accel", "Vertical", 1.f);
    b.press();
    EXPECT_FALSE(b.isPressed());
    w.frame(1.f / 60.f);

    // The button has already had one press ignored for lack of a service. It must look the service
    // up again now, not settle on the earlier failure.
    auto input = std::make_unique<Input>(w);
    b.press();
    EXPECT_TRUE(b.isPressed()) << "the axis id is found on the first press";
    w.frame(1.f / 60.f);
    EXPECT_EQ(input->getAxisRaw("Vertical"), 1.f);
    // The button is still held when its service is destroyed, so disabling it afterwards has to
    // clear the hold with no Input to tell.
    input.reset();  // the service goes first
    EXPECT_EQ(w.service<Input>(), nullptr);
    b.setEnabled(false);
    EXPECT_FALSE(b.isPressed());
    w.frame(1.f / 60.f);
}

TEST(VirtualAxisButton, ACopyStartsReleased) {
    InputRig r;
    VirtualAxisButton& b = button(r.world, "Accel", "Vertical", 1.f);
    b.press();
    GameObject& copy = r.world.instantiate(b.gameObject());
    auto* c = copy.getComponent<VirtualAxisButton>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isPressed());
    EXPECT_EQ(c->axisName, "Vertical");
    EXPECT_EQ(c->value, 1.f);
    c->setNeutral();  // holds nothing: the original's hold stays
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Vertical"), 1.f);
}

TEST(VirtualAxisButton, RegisteredForSceneFilesAndEventLists) {
    TypeRegistry registry;
    registerInputTypes(registry);
    const ComponentType* t = registry.find("VirtualAxisButton");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->findField("axisName"), nullptr);
    EXPECT_NE(t->findField("value"), nullptr);

    // The operations come from a registry that stands apart from the rig's world. Invoking them by
    // name on a real button shows that each name is bound to the right method, as seen in both
    // isPressed and the axis.
    InputRig r;
    VirtualAxisButton& b = button(r.world, "brake", "Vertical", -1.f);
    struct Step {
        const char* op;
        bool pressed;
    } const steps[] = {{"Press", true}, {"Release", false}, {"Press", true}, {"SetNeutral", false}};
    for (const Step& s : steps) {
        const Operation* op = t->findOperation(s.op);
        ASSERT_NE(op, nullptr) << s.op;
        op->invoke(b, *op, Argument{});
        r.step();
        EXPECT_EQ(b.isPressed(), s.pressed) << s.op;
        EXPECT_EQ(r.input.getAxisRaw("Vertical"), s.pressed ? -1.f : 0.f) << s.op;
    }
}

}  // namespace
