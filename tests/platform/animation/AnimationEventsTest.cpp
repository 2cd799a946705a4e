/*
 * Checks when animation events fire and which component they call. The tests write a small graph
 * as JSON, let animated() play it on an object with a Journal, and add probes whose operations
 * note their calls there. Comparing the journal then shows the number of calls, their order and
 * their arguments.
 */
#include <algorithm>

#include "AnimationFixture.h"
#include "tests/platform/device/CapturedLog.h"

namespace bc::test {
namespace {

using AnimationEvents = AnimationTest;
using Journal_ = std::vector<std::string>;

// `event` is a complete JSON object and is pasted in unchanged, as the single entry of the state's
// list.
std::string withEvent(float length, bool loop, const std::string& event) {
    return R"({"layers": [{"states": [{"name": "S", "length": )" + std::to_string(length) + R"(, "loop": )" +
           (loop ? "true" : "false") + R"(, "events": [)" + event + "]}]}]}";
}

long count(const Journal_& j, const std::string& e) {
    return std::count(j.begin(), j.end(), e);
}

// An event's time is a share of the clip, which here lasts 1 s, so shares and seconds agree. An
// event at the start fires on the first pass too, while one at the end waits for the clip to
// finish.
TEST_F(AnimationEvents, FireOncePerPassThroughTheirTime) {
    struct Case {
        const char* what;
        bool loop;
        float time;
        double seconds;
        long fired;
    };
    const Case cases[] = {
        {"looping, mid-clip", true, 0.5f, 2.6, 3},  // 0.5, 1.5, 2.5
        {"held, mid-clip", false, 0.5f, 2.6, 1},    {"looping, at the start", true, 0.f, 2.6, 3},  // 0, 1, 2
        {"looping, at the end", true, 1.f, 2.6, 2},                                                // 1, 2
        {"held, at the end", false, 1.f, 2.6, 1},   {"not reached yet", true, 0.9f, 0.8, 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        Animator& a = animated(
            withEvent(1.f, c.loop, R"({"time": )" + std::to_string(c.time) + R"(, "operation": "Footstep"})"),
            "Event" + std::to_string(row++));
        a.gameObject().addComponent<EventProbe>();
        world.advance(c.seconds);
        EXPECT_EQ(count(journal(a), "Footstep"), c.fired) << c.what;
    }
}

TEST_F(AnimationEvents, AFrameThatJumpsLoopsFiresOncePerLoopPassed) {
    Animator& a = animated(withEvent(0.01f, true, R"({"time": 0.5, "operation": "Footstep"})"));
    a.gameObject().addComponent<EventProbe>();
    // The one frame passes 0.5, 1.5, 2.5, 3.5 and 4.5 plays, so the event is due five times.
    world.frame(0.05f);  // five plays of a 0.01 s clip
    EXPECT_EQ(count(journal(a), "Footstep"), 5);
}

// The argument is fitted to the operation's parameter: a whole 2 reaches Scale as a float and is
// written with the six decimals of std::to_string.
TEST_F(AnimationEvents, CallTheOperationWithTheEventsArgument) {
    struct Case {
        const char* event;
        const char* heard;
    };
    const Case cases[] = {
        {R"({"time": 0, "operation": "Footstep"})", "Footstep"},
        {R"({"time": 0, "operation": "Hit", "argument": 7})", "Hit 7"},
        {R"({"time": 0, "operation": "Scale", "argument": 0.25})", "Scale 0.250000"},
        {R"({"time": 0, "operation": "Scale", "argument": 2})", "Scale 2.000000"},
        {R"({"time": 0, "operation": "Flag", "argument": true})", "Flag true"},
        {R"({"time": 0, "operation": "Say", "argument": "hi"})", "Say hi"},
    };
    int row = 0;
    for (const Case& c : cases) {
        Animator& a = animated(withEvent(1.f, false, c.event), "Arg" + std::to_string(row++));
        a.gameObject().addComponent<EventProbe>();
        frames(1);
        EXPECT_EQ(journal(a), (Journal_{c.heard})) << c.event;
    }
}

TEST_F(AnimationEvents, TheFirstComponentThatHasTheOperationAnswers) {
    Animator& a = animated(withEvent(1.f, true, R"({"time": 0.5, "operation": "Footstep"})"));
    a.gameObject().addComponent<OtherProbe>();
    a.gameObject().addComponent<EventProbe>();
    world.advance(0.6);
    EXPECT_EQ(journal(a), (Journal_{"Other.Footstep"}));
    // Takes away the component that answered last time. The clip passes 1.5 in the next second,
    // and the call must then go to the remaining probe.
    world.destroyImmediate(*a.gameObject().getComponent<OtherProbe>());
    world.advance(1.0);
    EXPECT_EQ(journal(a), (Journal_{"Other.Footstep", "Footstep"})) << "found again once the first went";
}

TEST_F(AnimationEvents, WithNoComponentToCallNothingHappensAndItIsSaidOnce) {
    CapturedLog log;
    Animator& a = animated(withEvent(0.1f, true, R"({"time": 0.5, "operation": "Footstep"})"));
    // The 0.1 s clip loops about ten times here, yet the missing operation may be logged once.
    world.advance(1.0);
    EXPECT_TRUE(journal(a).empty());
    const auto lines = Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("animation event \"Footstep\"") != std::string::npos;
                            }),
              1);
    a.gameObject().addComponent<EventProbe>();
    world.advance(0.1);
    EXPECT_EQ(journal(a), (Journal_{"Footstep"})) << "a component added later is found";
}

TEST_F(AnimationEvents, BothStatesOfABlendFireTheirEvents) {
    Animator& a = animated(R"({"layers": [{"states": [
        {"name": "A", "length": 1, "loop": true, "events": [{"time": 0.1, "operation": "Say", "argument": "a"}]},
        {"name": "B", "length": 1, "loop": true, "events": [{"time": 0.1, "operation": "Say", "argument": "b"}]}]}]})");
    a.gameObject().addComponent<EventProbe>();
    frames(1);
    a.crossFade("B", 0.5f);
    // Still inside the 0.5 s blend. A is one frame ahead of B, so it reaches 0.1 first, which
    // fixes the order of the two entries.
    world.advance(0.2);
    EXPECT_EQ(journal(a), (Journal_{"Say a", "Say b"}));
}

}  // namespace
}  // namespace bc::test
