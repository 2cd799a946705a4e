/*
 * Checks reading and writing of animator parameters. A parameter is reached by its name or by an
 * id made from the name, and both lead to the same value. Access is strict about type: a write
 * that does not fit the declared type leaves the value alone. Calls that find no such parameter,
 * or no graph, are harmless.
 */
#include <set>

#include "AnimationFixture.h"

namespace bc::test {
namespace {

// One parameter of each type. The first three defaults differ from false and 0, so a default can
// be told from a value that was never filled in.
constexpr const char* kGraph = R"({
  "parameters": [
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Combo", "type": "int", "default": 2},
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Punch", "type": "trigger"}
  ],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1}]}]
})";

using AnimatorParameters = AnimationTest;

TEST_F(AnimatorParameters, StartAtTheGraphDefaults) {
    Animator& a = animated(kGraph);
    EXPECT_TRUE(a.getBool("Grounded"));
    EXPECT_EQ(a.getInteger("Combo"), 2);
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.5f);
    EXPECT_FALSE(a.getBool("Punch"));
}

// Each value is written through one form of access and read through the other, and differs from
// its default. A trigger is read with getBool.
TEST_F(AnimatorParameters, SetByNameReadsByIdAndTheOtherWayRound) {
    Animator& a = animated(kGraph);
    a.setBool("Grounded", false);
    a.setInteger(Animator::parameterId("Combo"), 5);
    a.setFloat("Speed", 3.25f);
    a.setTrigger(Animator::parameterId("Punch"));
    EXPECT_FALSE(a.getBool(Animator::parameterId("Grounded")));
    EXPECT_EQ(a.getInteger("Combo"), 5);
    EXPECT_FLOAT_EQ(a.getFloat(Animator::parameterId("Speed")), 3.25f);
    EXPECT_TRUE(a.getBool("Punch"));
    a.resetTrigger("Punch");
    EXPECT_FALSE(a.getBool("Punch"));
}

TEST_F(AnimatorParameters, AnUnknownOrMistypedParameterChangesNothing) {
    Animator& a = animated(kGraph);
    struct Case {
        const char* what;
        void (*poke)(Animator&);
    };
    // The values written differ from those stored, so a write that got through would show: 0 would
    // turn Grounded false. Nothing is converted, not even an int for a float.
    const Case cases[] = {
        {"float into a bool", [](Animator& x) { x.setFloat("Grounded", 0.f); }},
        {"bool into a float", [](Animator& x) { x.setBool("Speed", true); }},
        {"int into a float", [](Animator& x) { x.setInteger("Speed", 7); }},
        {"float into an int", [](Animator& x) { x.setFloat("Combo", 9.f); }},
        {"trigger on a bool", [](Animator& x) { x.resetTrigger("Grounded"); }},
        {"bool into a trigger", [](Animator& x) { x.setBool("Punch", true); }},
        {"unknown name", [](Animator& x) { x.setFloat("Speeed", 1.f); }},
    };
    // One animator serves all rows, and all four parameters are read after each, so a stray write
    // is caught at the row that made it.
    for (const Case& c : cases) {
        c.poke(a);
        EXPECT_TRUE(a.getBool("Grounded")) << c.what;
        EXPECT_EQ(a.getInteger("Combo"), 2) << c.what;
        EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.5f) << c.what;
        EXPECT_FALSE(a.getBool("Punch")) << c.what;
    }
    // An unknown parameter reads as 0, which a real one may hold too; hasParameter tells them
    // apart.
    EXPECT_FLOAT_EQ(a.getFloat("Speeed"), 0.f);
    EXPECT_FALSE(a.hasParameter(Animator::parameterId("Speeed")));
    EXPECT_TRUE(a.hasParameter(Animator::parameterId("Speed")));
}

TEST_F(AnimatorParameters, AnAnimatorWithoutAGraphIsInert) {
    // No path is set, so there are no layers. Asking for layer 0 below must still give an answer,
    // namely an invalid state.
    Animator& a = world.createObject("Bare").addComponent<Animator>();
    a.setFloat("Speed", 1.f);
    a.play("Idle");
    frames(3);
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 0.f);
    EXPECT_FALSE(a.currentState(0).valid());
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_EQ(a.layerCount(), 0);
}

TEST(AnimatorIds, DependOnlyOnTheNameAndTellNamesApart) {
    const std::string owned = "Speed";
    // The two strings lie at different addresses, so the id has to come from the characters.
    EXPECT_EQ(Animator::parameterId(owned), Animator::parameterId("Speed"));
    // The view ends after three characters without a terminator. Reading on to the end of the
    // literal would give the id of "Run Fast".
    EXPECT_EQ(Animator::stateId(std::string_view("Run Fast").substr(0, 3)), Animator::stateId("Run"));
    // A set drops duplicates, so its size equals the number of names just when no two ids collide.
    // Some names differ only in case or share a beginning, such as Jump and JumpLeg.
    std::set<int> ids;
    const char* names[] = {"Speed", "speed", "Forward", "Turn",     "Crouch", "OnGround", "Jump", "JumpLeg",
                           "Punch", "Aim",   "Dead",    "Hit",      "Idle",   "Walk",     "Run",  "Fall",
                           "Lie",   "Kick",  "Combo",   "Grounded", "A",      "B",        "",     "AB"};
    for (const char* n : names)
        ids.insert(Animator::parameterId(n));
    EXPECT_EQ(ids.size(), std::size(names));
}

}  // namespace
}  // namespace bc::test
