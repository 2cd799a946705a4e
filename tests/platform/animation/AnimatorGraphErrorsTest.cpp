/*
 * Checks what happens to animator graphs that cannot be used: the loader must return no graph and
 * say what is wrong and where, and animators pointed at such a graph must stay idle. Most inputs
 * are built by three nested helpers that wrap a small piece of JSON in an otherwise valid file, so
 * that the piece under test is the only fault. The first two tests give text straight to the
 * loader; the last two go through the library and the log, where errors are kept by path and
 * reported once.
 */
#include <algorithm>

#include "AnimationFixture.h"
#include "tests/platform/device/CapturedLog.h"

namespace bc::test {
namespace {

using AnimatorGraphErrors = AnimationTest;

// A valid graph around one state whose JSON is given, with a bool, a float and a trigger to test.
std::string aroundState(const std::string& state) {
    // The given state always lands at index 0 and Idle at index 1, and the expected error places
    // rely on this. Idle also gives transitions a valid target, so a given state that is itself
    // named Idle is a duplicate, reported at states/1. There is one parameter of each type, the
    // int Combo included.
    return R"({"parameters": [{"name": "Armed", "type": "bool"}, {"name": "Speed", "type": "float"},
        {"name": "Combo", "type": "int"}, {"name": "Punch", "type": "trigger"}],
      "layers": [{"name": "Base", "states": [)" +
           state + R"(, {"name": "Idle", "length": 1}]}]})";
}
// Puts the transition at index 0 of state A, so its faults are reported under
// /layers/0/states/0/transitions/0. A has a valid length, which keeps the state itself from adding
// an error.
std::string transition(const std::string& t) {
    return aroundState(R"({"name": "A", "length": 1, "transitions": [)" + t + "]}");
}
// The target Idle exists, so only the condition can be at fault. The three helpers nest: a
// condition goes into a transition, that into state A, and that into the whole file.
std::string condition(const std::string& c) {
    return transition(R"({"to": "Idle", "conditions": [)" + c + "]}");
}

// A place is written as the file name, a colon, and the path of keys and zero-based indices down
// to the faulty value. Where a required key is absent the path usually stops at the object that
// lacks it, as with an event without a time.
TEST_F(AnimatorGraphErrors, EachFaultIsNamedWithItsPlaceInTheFile) {
    struct Case {
        std::string json;
        std::string error;  // the whole text of the one error expected
    };
    // The common start of the expected texts for cases built by the helpers, which put the tested
    // state first in the first layer.
    const std::string s0 = "animators/Bad.json:/layers/0/states/0";
    // Each case must hold exactly one fault, because the loop asserts a single error. That is why
    // the unknown targets "Run" and "B" still come with a condition or an exit time: a transition
    // with neither is a fault of its own. Giving exitTime without hasExitTime is enough, as the
    // case with duration -1 shows. In the first case, column 13 is the closing brace that arrives
    // where the array should go on. A layer without a name is called "Layer 0" in messages, after
    // its index.
    const Case cases[] = {
        // malformed text: the rest of the message is the JSON reader's
        {R"({"layers": [})", "animators/Bad.json: malformed JSON at line 1, column 13"},
        {"[]", R"(animators/Bad.json: expected an object with "parameters" and "layers", got [])"},
        {R"({"parameters": []})",
         R"(animators/Bad.json:/layers: expected an array of at least one layer, got null)"},
        {R"({"layers": [{"name": "Base", "states": []}]})",
         R"(animators/Bad.json:/layers/0/states: expected an array of at least one state, got [])"},
        // missing states
        {transition(R"({"to": "Run", "conditions": [{"parameter": "Armed", "mode": "if"}]})"),
         s0 + R"(/transitions/0/to: unknown state "Run" in layer "Base")"},
        {R"({"layers": [{"name": "Base", "defaultState": "Walk", "states": [{"name": "Idle", "length": 1}]}]})",
         R"(animators/Bad.json:/layers/0/defaultState: unknown state "Walk" in layer "Base")"},
        {R"({"layers": [{"states": [{"name": "A", "length": 1}], "anyState": [{"to": "B", "hasExitTime": true}]}]})",
         R"(animators/Bad.json:/layers/0/anyState/0/to: unknown state "B" in layer "Layer 0")"},
        // parameters in conditions
        {condition(R"({"parameter": "Sped", "mode": "greater", "threshold": 1})"),
         s0 + R"(/transitions/0/conditions/0/parameter: unknown parameter "Sped")"},
        {condition(R"({"parameter": "Armed", "mode": "greater", "threshold": 1})"),
         s0 +
             R"(/transitions/0/conditions/0/mode: mode "greater" does not apply to bool parameter "Armed" (expected if or ifNot))"},
        {condition(R"({"parameter": "Speed", "mode": "if"})"),
         s0 +
             R"(/transitions/0/conditions/0/mode: mode "if" does not apply to float parameter "Speed" (expected greater, less, equals or notEqual))"},
        {condition(R"({"parameter": "Punch", "mode": "equals", "threshold": 1})"),
         s0 +
             R"(/transitions/0/conditions/0/mode: mode "equals" does not apply to trigger parameter "Punch" (expected if or ifNot))"},
        {condition(R"({"parameter": "Combo", "mode": "above", "threshold": 1})"),
         s0 +
             R"(/transitions/0/conditions/0/mode: mode "above" does not apply to int parameter "Combo" (expected greater, less, equals or notEqual))"},
        {condition(R"({"parameter": "Punch", "mode": "if", "threshold": 1})"),
         s0 + R"(/transitions/0/conditions/0/threshold: a trigger condition takes no threshold)"},
        {condition(R"({"parameter": "Speed", "mode": "less"})"),
         s0 + R"(/transitions/0/conditions/0/threshold: missing threshold: expected a number)"},
        {condition(R"({"parameter": "Combo", "mode": "less", "threshold": 2.5})"),
         s0 + R"(/transitions/0/conditions/0/threshold: expected an integer, got 2.5)"},
        {R"({"parameters": [{"name": "P", "type": "double"}], "layers": [{"states": [{"name": "A", "length": 1}]}]})",
         R"(animators/Bad.json:/parameters/0/type: expected "bool", "int", "float" or "trigger", got "double")"},
        {R"({"parameters": [{"name": "P", "type": "int", "default": true}], "layers": [{"states": [{"name": "A", "length": 1}]}]})",
         R"(animators/Bad.json:/parameters/0/default: expected an integer, got true)"},
        {R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "int"}], "layers": [{"states": [{"name": "A", "length": 1}]}]})",
         R"(animators/Bad.json:/parameters/1/name: duplicate parameter "P")"},
        // behaviours
        {aroundState(R"({"name": "A", "length": 1, "behaviours": [{"type": "Sparkle"}]})"),
         s0 + R"(/behaviours/0/type: unknown state behaviour type "Sparkle")"},
        {aroundState(R"({"name": "A", "length": 1, "behaviours": [{"type": "EventProbe"}]})"),
         s0 + R"(/behaviours/0/type: "EventProbe" is not a state behaviour)"},
        {aroundState(
             R"({"name": "A", "length": 1, "behaviours": [{"type": "RecordingState", "fields": {"lable": "x"}}]})"),
         s0 + R"(/behaviours/0/fields/lable: unknown field "lable" of RecordingState)"},
        {aroundState(
             R"({"name": "A", "length": 1, "behaviours": [{"type": "CountingState", "fields": {"step": "one"}}]})"),
         s0 + R"(/behaviours/0/fields/step: expected an integer, got "one")"},
        // events
        {aroundState(R"({"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "Explode"}]})"),
         s0 + R"(/events/0/operation: no component type registers an operation "Explode")"},
        {aroundState(
             R"({"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "Hit", "argument": "hard"}]})"),
         s0 + R"(/events/0/argument: "Hit" takes an int argument, got "hard")"},
        {aroundState(R"({"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "Hit"}]})"),
         s0 + R"(/events/0/argument: "Hit" takes an int argument, got none)"},
        {aroundState(
             R"({"name": "A", "length": 1, "events": [{"time": 0.5, "operation": "Land", "argument": 2}]})"),
         s0 +
             R"(/events/0/operation: "Land" takes 2 arguments (int, float): an animation event passes one at most)"},
        {aroundState(R"({"name": "A", "length": 1, "events": [{"operation": "Footstep"}]})"),
         s0 + R"(/events/0: missing "time": expected a normalised time from 0 to 1)"},
        // numbers
        {aroundState(R"({"name": "A", "length": 0})"),
         s0 + "/length: expected a length in seconds greater than 0, got 0"},
        {aroundState(R"({"name": "A", "length": -1})"),
         s0 + "/length: expected a length in seconds greater than 0, got -1"},
        {aroundState(R"({"name": "A", "length": "long"})"),
         s0 + R"(/length: expected a length in seconds greater than 0, got "long")"},
        {aroundState(R"({"name": "A"})"), s0 + R"(: missing "length": expected the clip length in seconds)"},
        {aroundState(R"({"name": "A", "length": 1, "speed": -2})"),
         s0 + "/speed: expected a speed of at least 0, got -2"},
        {aroundState(R"({"name": "A", "length": 1, "events": [{"time": 1.5, "operation": "Footstep"}]})"),
         s0 + "/events/0/time: expected a normalised time from 0 to 1, got 1.5"},
        {transition(R"({"to": "Idle", "hasExitTime": true, "exitTime": -0.5})"),
         s0 + "/transitions/0/exitTime: expected a normalised time of at least 0, got -0.5"},
        {transition(R"({"to": "Idle", "exitTime": 1, "duration": -1})"),
         s0 + "/transitions/0/duration: expected a duration in seconds of at least 0, got -1"},
        {R"({"layers": [{"weight": 2, "states": [{"name": "A", "length": 1}]}]})",
         "animators/Bad.json:/layers/0/weight: expected a number from 0 to 1, got 2"},
        // shape
        {aroundState(R"({"name": "A", "length": 1, "lenght": 2})"),
         s0 +
             R"(/lenght: unknown key "lenght" (expected name, length, speed, loop, behaviours, events or transitions))"},
        {aroundState(R"({"name": "Idle", "length": 1})"),
         R"(animators/Bad.json:/layers/0/states/1/name: duplicate state "Idle" in layer "Base")"},
        {transition(R"({"to": "Idle"})"),
         s0 + "/transitions/0: a transition needs a condition or an exit time"},
        {transition(R"({"to": "Idle", "exitTime": 1, "canTransitionToSelf": true})"),
         s0 +
             R"(/transitions/0/canTransitionToSelf: unknown key "canTransitionToSelf" (expected to, conditions, hasExitTime, exitTime or duration))"},
    };
    for (const Case& c : cases) {
        std::vector<LoadError> errors;
        // The JSON comes from the string; the path given here is what the messages start with.
        const auto g = library.loader().loadText(c.json, "animators/Bad.json", errors);
        // A single fault rejects the whole graph; nothing half loaded is handed back.
        EXPECT_EQ(g, nullptr) << c.error;
        // An ASSERT, not an EXPECT, because the next lines read errors[0]. It ends the whole test,
        // so later cases do not run after a wrong count; the message therefore prints the JSON and
        // all the errors found.
        ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << describe(errors);
        // Compares only the start of the message, as long as the expected text, so that the
        // malformed case can pass with the JSON reader's own words after it.
        EXPECT_EQ(errors[0].text().substr(0, c.error.size()), c.error) << c.json;
        // With the prefix equal, equal lengths make the match exact. Only an expected text
        // containing "malformed" may be followed by more.
        EXPECT_TRUE(errors[0].text().size() == c.error.size() ||
                    c.error.find("malformed") != std::string::npos)
            << errors[0].text();
    }
}

// Loading must go on after the first fault, so that an author sees all of them in one go. The
// faults sit in different parts of one state, and two of them share one event.
TEST_F(AnimatorGraphErrors, EveryFaultOfAFileIsReported) {
    std::vector<LoadError> errors;
    const auto g = library.loader().loadText(
        aroundState(R"({"name": "A", "length": 0, "speed": -1, "behaviours": [{"type": "Sparkle"}],
                       "events": [{"time": 2, "operation": "Explode"}]})"),
        "animators/Bad.json", errors);
    EXPECT_EQ(g, nullptr);
    // Five faults: length 0, speed -1, the type Sparkle, the event time 2 and the operation
    // Explode.
    EXPECT_EQ(errors.size(), 5u) << describe(errors);
}

TEST_F(AnimatorGraphErrors, AMissingFileIsAnError) {
    // The lookup itself only answers null; the reason is kept under the path and read back through
    // errors.
    EXPECT_EQ(library.get("animators/Nowhere.json"), nullptr);
    ASSERT_EQ(library.errors("animators/Nowhere.json").size(), 1u);
    EXPECT_NE(
        library.errors("animators/Nowhere.json")[0].text().find("animators/Nowhere.json: file not found"),
        std::string::npos);
}

// Two animators share one broken file, to show that a failed load is neither fatal for them nor
// reported again for each one.
TEST_F(AnimatorGraphErrors, AnimatorsGivenABadGraphStayIdleAndTheErrorIsLoggedOnce) {
    // Set up before the animators, so that it is in place when the load error is logged.
    CapturedLog log;
    GameObject& one = world.createObject("One");
    GameObject& two = world.createObject("Two");
    for (GameObject* o : {&one, &two}) {
        // The path can only be set once addComponent has returned, so the object is kept inactive
        // until then and the animator becomes active with its path already there.
        o->setActive(false);
        o->addComponent<Animator>().graph.path = "animators/Broken.json";
        o->setActive(true);
    }
    frames(3);
    for (GameObject* o : {&one, &two}) {
        Animator& a = *o->getComponent<Animator>();
        EXPECT_EQ(a.boundGraph(), nullptr);
        // Asking for the state of layer 0 must work without a graph and give an invalid state.
        EXPECT_FALSE(a.currentState(0).valid());
        // Game code may make these calls without knowing that the graph failed. They must be
        // harmless here and in the frames that follow.
        a.setTrigger("Jump");
        a.play("Idle");
    }
    // More frames after the calls give a second load attempt or a second log line the chance to
    // show up before the lines are counted.
    frames(3);
    const auto lines = Log::lines();
    // The colon after the file name matches the form of a load error, so the count is of error
    // lines for this file: one, after two animators and six frames.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("animators/Broken.json:") != std::string::npos; }),
              1)
        << "one line for the file, however many animators play it";
    // Makes sure that the line counted above is the real fault: the first transition of the second
    // state names a state that does not exist.
    EXPECT_TRUE(Log::contains(
        "animators/Broken.json:/layers/0/states/1/transitions/0/to: unknown state \"Jumping\""));
}

}  // namespace
}  // namespace bc::test
