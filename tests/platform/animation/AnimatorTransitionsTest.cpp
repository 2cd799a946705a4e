/*
 * Builds small animator graphs from JSON text, sets their parameters and steps the world, then
 * checks which state plays, to pin down when a transition is taken. The tests move from single
 * conditions to joined conditions, triggers, exit times and transitions declared for any state.
 * Parameters are set between frames and take effect in the next frame, so the set, step, check
 * order matters. Transitions without a duration show their target after one frame, while those
 * with one pass through a blend that is checked through isInTransition and nextState.
 */
#include <functional>

#include "AnimationFixture.h"

namespace bc::test {
namespace {

using AnimatorTransitions = AnimationTest;

// A → B under one condition on parameter P.
std::string oneCondition(const std::string& type, const std::string& condition) {
    // The condition is spliced in as a ready JSON object, so callers must pass valid JSON. The
    // transition has neither duration nor exit time, which leaves that condition as the sole thing
    // that decides.
    return R"({"parameters": [{"name": "P", "type": ")" + type + R"("}],
      "layers": [{"name": "Base", "states": [
        {"name": "A", "length": 1, "loop": true,
         "transitions": [{"to": "B", "conditions": [)" +
           condition + R"(]}]},
        {"name": "B", "length": 1, "loop": true}]}]})";
}

// Runs a table in which a row sets P, steps one frame and expects B if the transition was taken,
// or A if not.
TEST_F(AnimatorTransitions, EachConditionKindDecidesWhetherTheTransitionIsTaken) {
    struct Case {
        const char* type;
        const char* condition;
        std::function<void(Animator&)> set;
        bool taken;
    };
    // Leaves P at its starting value, which the rows using it expect to read as false for a bool
    // and as not set for a trigger.
    const auto none = [](Animator&) {};
    // The comparisons are strict: with threshold 2, greater takes 3 but not 2, and less takes 1
    // but not 2. The float equality rows use 0.5 and 0.25, which binary floats hold exactly, so no
    // rounding can blur the result.
    const Case cases[] = {
        {"bool", R"({"parameter": "P", "mode": "if"})", [](Animator& a) { a.setBool("P", true); }, true},
        {"bool", R"({"parameter": "P", "mode": "if"})", none, false},
        {"bool", R"({"parameter": "P", "mode": "ifNot"})", none, true},
        {"bool", R"({"parameter": "P", "mode": "ifNot"})", [](Animator& a) { a.setBool("P", true); }, false},
        {"trigger", R"({"parameter": "P", "mode": "if"})", [](Animator& a) { a.setTrigger("P"); }, true},
        {"trigger", R"({"parameter": "P", "mode": "if"})", none, false},
        {"trigger", R"({"parameter": "P", "mode": "ifNot"})", [](Animator& a) { a.setTrigger("P"); }, false},
        {"int", R"({"parameter": "P", "mode": "greater", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 3); }, true},
        {"int", R"({"parameter": "P", "mode": "greater", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 2); }, false},
        {"int", R"({"parameter": "P", "mode": "less", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 1); }, true},
        {"int", R"({"parameter": "P", "mode": "less", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 2); }, false},
        {"int", R"({"parameter": "P", "mode": "equals", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 2); }, true},
        {"int", R"({"parameter": "P", "mode": "equals", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 3); }, false},
        {"int", R"({"parameter": "P", "mode": "notEqual", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 3); }, true},
        {"int", R"({"parameter": "P", "mode": "notEqual", "threshold": 2})",
         [](Animator& a) { a.setInteger("P", 2); }, false},
        {"float", R"({"parameter": "P", "mode": "greater", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.6f); }, true},
        {"float", R"({"parameter": "P", "mode": "greater", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.5f); }, false},
        {"float", R"({"parameter": "P", "mode": "less", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.4f); }, true},
        {"float", R"({"parameter": "P", "mode": "less", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.5f); }, false},
        {"float", R"({"parameter": "P", "mode": "equals", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.5f); }, true},
        {"float", R"({"parameter": "P", "mode": "equals", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.25f); }, false},
        {"float", R"({"parameter": "P", "mode": "notEqual", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.25f); }, true},
        {"float", R"({"parameter": "P", "mode": "notEqual", "threshold": 0.5})",
         [](Animator& a) { a.setFloat("P", 0.5f); }, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        // All rows live in one world, so a running number gives each its own name: Row0, Row1 and
        // so on.
        Animator& a = animated(oneCondition(c.type, c.condition), "Row" + std::to_string(row++));
        c.set(a);
        frames(1);
        EXPECT_EQ(a.currentState(0).name, c.taken ? "B" : "A") << c.type << " " << c.condition;
    }
}

TEST_F(AnimatorTransitions, EveryConditionOfATransitionMustHold) {
    Animator& a =
        animated(R"({"parameters": [{"name": "Armed", "type": "bool"}, {"name": "Speed", "type": "float"}],
      "layers": [{"states": [
        {"name": "Idle", "length": 1, "transitions": [{"to": "Stalk", "conditions": [
            {"parameter": "Armed", "mode": "if"}, {"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]},
        {"name": "Stalk", "length": 1}]}]})");
    a.setBool("Armed", true);
    frames(2);
    EXPECT_TRUE(a.currentState(0).isName("Idle"));
    a.setFloat("Speed", 1.f);
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Stalk"));
}

// Punch moves A to B and also B back to A, so a trigger that outlived its transition would show as
// a bounce. Kick blends B into C over 0.1 s, about six frames, and also leads from C to A, which
// lets a test set it again in the middle of that blend.
constexpr const char* kPunchKick =
    R"({"parameters": [{"name": "Punch", "type": "trigger"}, {"name": "Kick", "type": "trigger"}],
  "layers": [{"states": [
    {"name": "A", "length": 1, "loop": true, "transitions": [{"to": "B", "conditions": [{"parameter": "Punch", "mode": "if"}]}]},
    {"name": "B", "length": 1, "loop": true, "transitions": [
        {"to": "A", "conditions": [{"parameter": "Punch", "mode": "if"}]},
        {"to": "C", "conditions": [{"parameter": "Kick", "mode": "if"}], "duration": 0.1}]},
    {"name": "C", "length": 1, "loop": true, "transitions": [{"to": "A", "conditions": [{"parameter": "Kick", "mode": "if"}]}]}]}]})";

TEST_F(AnimatorTransitions, ATriggerIsConsumedByTheTransitionThatTakesIt) {
    Animator& a = animated(kPunchKick);
    a.setTrigger("Punch");
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("B"));
    // getBool reads a trigger too, and shows here that taking the transition cleared it.
    EXPECT_FALSE(a.getBool("Punch")) << "used up";
    frames(5);
    EXPECT_TRUE(a.currentState(0).isName("B")) << "one trigger, one transition: B -> A needs another";
}

// A trigger has no expiry: Kick is still set after ten frames in a state that does not test it,
// and has to be cleared by hand.
TEST_F(AnimatorTransitions, ATriggerNoTransitionTestsStaysSetUntilReset) {
    Animator& a = animated(kPunchKick);
    a.setTrigger("Kick");  // A has no transition on Kick
    frames(10);
    EXPECT_TRUE(a.currentState(0).isName("A"));
    EXPECT_TRUE(a.getBool("Kick"));
    a.resetTrigger("Kick");
    a.setTrigger("Punch");
    // The first frame takes A to B, and the second gives B the chance to act on a Kick left over
    // from before the reset.
    frames(2);
    EXPECT_TRUE(a.currentState(0).isName("B"));
    EXPECT_FALSE(a.isInTransition(0)) << "the reset Kick must not have carried B on to C";
}

// The first Kick starts the blend from B to C and is used up by it. The second is set while that
// blend runs, so it must stay set until C is the current state and can test it.
TEST_F(AnimatorTransitions, ATriggerSetDuringABlendWaitsForItsEnd) {
    Animator& a = animated(kPunchKick);
    a.setTrigger("Punch");
    frames(1);
    a.setTrigger("Kick");
    frames(1);
    ASSERT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.nextState(0).isName("C"));
    a.setTrigger("Kick");  // C -> A on Kick, but not while B -> C blends
    // Three more frames make 0.05 s, half of the 0.1 s blend, so it must still be running.
    frames(3);
    EXPECT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.getBool("Kick"));
    // This carries the blend past its end, after which the waiting Kick takes C on to A.
    world.advance(0.1);
    EXPECT_TRUE(a.currentState(0).isName("A")) << "taken once the blend into C was over";
    EXPECT_FALSE(a.getBool("Kick"));
}

// Seconds of game time at which A is left for B, stepping frame by frame.
double leaveTime(World& w, Animator& a, const std::function<void(double)>& each = {}) {
    // Gives up after 600 frames, which is 10 s of game time and far beyond the latest expected
    // leave at 1.5 s.
    for (int i = 0; i < 600; ++i) {
        // The callback runs before the frame with the time reached so far, so a parameter it sets
        // already counts in that frame.
        if (each) each(w.time().time());
        w.frame(1.f / 60.f);
        if (a.currentState(0).isName("B")) return w.time().time();
    }
    // Game time does not run below zero here, so a negative result tells the caller that B was not
    // reached.
    return -1.0;
}

// Exit time is measured in plays of the state, not in seconds. Each row builds its own graph,
// turns Go on at the given moment if it has one, and measures how long A lasted.
TEST_F(AnimatorTransitions, ExitTimeHoldsTheTransitionBackUntilItsPointOfThePlay) {
    struct Case {
        const char* what;
        bool loop;
        float length, speed, exitTime;
        double conditionFrom;  // game seconds from which Go is true; < 0: no condition
        double leaves;         // game seconds
    };
    // A held state keeps its transition open once the exit time has passed, so Go at 0.7 s leaves
    // at 0.7 s. A looping state offers it at one point per loop, so the same Go has missed 0.5 and
    // waits for 1.5. An exit time of 1.5 is met halfway through the second loop. In the last row,
    // length 2 at speed 2 plays in 1 s, so 0.75 of a play is 0.75 s.
    const Case cases[] = {
        {"held state, no condition", false, 1.f, 1.f, 0.5f, -1.0, 0.5},
        {"held state stays open after its exit time", false, 1.f, 1.f, 0.5f, 0.7, 0.7},
        {"looping state offers it once per loop", true, 1.f, 1.f, 0.5f, 0.7, 1.5},
        {"looping state, exit time past one play", true, 1.f, 1.f, 1.5f, -1.0, 1.5},
        {"state speed counts", true, 2.f, 2.f, 0.75f, -1.0, 0.75},
    };
    int row = 0;
    for (const Case& c : cases) {
        // With an empty condition list the exit time alone decides.
        const std::string cond = c.conditionFrom >= 0 ? R"([{"parameter": "Go", "mode": "if"}])" : "[]";
        Animator& a = animated(R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"states": [
            {"name": "A", "length": )" +
                                   std::to_string(c.length) + R"(, "speed": )" + std::to_string(c.speed) +
                                   R"(, "loop": )" + (c.loop ? "true" : "false") +
                                   R"(, "transitions": [{"to": "B", "hasExitTime": true, "exitTime": )" +
                                   std::to_string(c.exitTime) + R"(, "conditions": )" + cond + R"(}]},
            {"name": "B", "length": 1}]}]})",
                               "ExitTime" + std::to_string(row++));
        // The world's clock runs on from row to row, so times are compared relative to this start.
        const double start = world.time().time();
        const double left = leaveTime(world, a, [&](double now) {
            // The small slack keeps a sum of 1/60 s steps that lands a hair under the wanted time
            // from delaying Go by one frame.
            if (c.conditionFrom >= 0 && now - start >= c.conditionFrom - 1e-9) a.setBool("Go", true);
        });
        ASSERT_GE(left, 0.0) << c.what;
        // The leave may show up to one frame late. With Go from 0.7 s, it is set after 42 frames
        // and the state changes in the 43rd, which ends at about 0.717 s.
        EXPECT_GE(left - start, c.leaves - 1e-6) << c.what;
        EXPECT_LT(left - start, c.leaves + 1.0 / 60.0 + 1e-6) << c.what;
    }
}

// The two transitions under anyState differ in one flag: Flinch may interrupt itself, Lie may not.
// Both states record with quietUpdates, so the journals compared below hold enters and exits
// without a line per frame.
constexpr const char* kAnyState =
    R"({"parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Dead", "type": "bool"},
    {"name": "Go", "type": "bool"}],
  "layers": [{"states": [
      {"name": "A", "length": 1, "loop": true, "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "B", "length": 1, "loop": true},
      {"name": "Flinch", "length": 0.5, "behaviours": [{"type": "RecordingState", "fields": {"label": "flinch", "quietUpdates": true}}]},
      {"name": "Lie", "length": 1, "behaviours": [{"type": "RecordingState", "fields": {"label": "lie", "quietUpdates": true}}]}],
    "anyState": [
      {"to": "Lie", "conditions": [{"parameter": "Dead", "mode": "if"}]},
      {"to": "Flinch", "conditions": [{"parameter": "Hit", "mode": "if"}], "canTransitionToSelf": true}]}]})";

TEST_F(AnimatorTransitions, AnAnyStateTransitionLeavesWhicheverStatePlays) {
    for (const char* from : {"A", "B"}) {
        Animator& a = animated(kAnyState, std::string("Any") + from);
        // Starts from the named state directly, since Go, the way from A to B, is not what is
        // tested here.
        a.play(from);
        frames(2);
        ASSERT_TRUE(a.currentState(0).isName(from));
        a.setTrigger("Hit");
        frames(1);
        EXPECT_TRUE(a.currentState(0).isName("Flinch")) << "from " << from;
    }
}

// With Go and Dead both true, A could leave for B or for Lie in the same frame, and the any-state
// transition must win.
TEST_F(AnimatorTransitions, AnAnyStateTransitionComesBeforeTheStatesOwn) {
    Animator& a = animated(kAnyState);
    a.setBool("Go", true);
    a.setBool("Dead", true);
    frames(1);
    EXPECT_TRUE(a.currentState(0).isName("Lie"));
}

// Dead is a bool and stays true, so without the rule Lie would be entered anew in frame after
// frame.
TEST_F(AnimatorTransitions, AnAnyStateTransitionDoesNotReenterItsStateUnlessAllowed) {
    Animator& a = animated(kAnyState);
    a.setBool("Dead", true);
    frames(30);
    EXPECT_TRUE(a.currentState(0).isName("Lie"));
    // The first of the 30 frames enters Lie at time 0 and the other 29 advance it by 1/60 s each,
    // over a length of 1 s.
    EXPECT_NEAR(a.currentState(0).normalizedTime, 29.0 / 60.0, 1e-4) << "entered once, then held";
    EXPECT_EQ(journal(a), (std::vector<std::string>{"lie.enter Lie 0"}));

    // Hit sent twice shows the opposite case: Flinch exits and enters itself, because its
    // transition allows that.
    Animator& b = animated(kAnyState, "Again", "Other");
    b.setTrigger("Hit");
    frames(3);
    b.setTrigger("Hit");
    frames(1);
    EXPECT_EQ(journal(b), (std::vector<std::string>{"flinch.enter Flinch 0", "flinch.exit Flinch 0",
                                                    "flinch.enter Flinch 0"}));
    EXPECT_FLOAT_EQ(b.currentState(0).normalizedTime, 0.f) << "re-entered at its start";
}

}  // namespace
}  // namespace bc::test
