/*
 * Checks how keys, pad sticks, on-screen sticks and scripted values become one number per axis.
 * Each rig-based test queues input for the coming frame with next(), runs frames with step(), then
 * reads the raw and the smoothed value. Keys are smoothed over time while analog sources pass
 * straight through, so the two readings are expected to differ for keys only. Expected numbers are
 * computed from the default axis settings and the rig's frame length.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "InputRig.h"

using namespace bc;
using bc::test::InputRig;
using bc::test::kFrame;

namespace {

// Taken from a default-constructed AxisSettings, so the expectations follow if the defaults
// change.
const float kDeadZone = AxisSettings{}.deadZone;
const float kSensitivity = AxisSettings{}.sensitivity;
const float kGravity = AxisSettings{}.gravity;

// Rescales the travel outside the dead zone to the full 0 to 1 range and puts the sign back. With
// a dead zone of 0.2, for example, 0.6 gives 0.4 / 0.8 = 0.5. It is meant only for inputs from the
// edge of the zone up to 1; inside the zone copysign would turn the negative difference into a
// non-zero result.
float beyondDeadZone(float v) {
    return std::copysign((std::fabs(v) - kDeadZone) / (1.f - kDeadZone), v);
}

// One input source and the axis value expected after a single frame. The feed is a function of the
// rig so that each case can run on a fresh one, with nothing still held from the case before.
struct SourceCase {
    const char* name;
    std::function<void(InputRig&)> feed;  // before the frame
    const char* axis;
    float raw;
    bool analog;  // analog sources read through getAxis unsmoothed
};

TEST(InputAxis, EachSourceDrivesItsAxis) {
    const SourceCase cases[] = {
        {"D", [](InputRig& r) { r.script.pressKey(KeyCode::D, r.next()); }, "Horizontal", 1.f, false},
        {"A", [](InputRig& r) { r.script.pressKey(KeyCode::A, r.next()); }, "Horizontal", -1.f, false},
        {"Right", [](InputRig& r) { r.script.pressKey(KeyCode::RightArrow, r.next()); }, "Horizontal", 1.f,
         false},
        {"Left", [](InputRig& r) { r.script.pressKey(KeyCode::LeftArrow, r.next()); }, "Horizontal", -1.f,
         false},
        {"W", [](InputRig& r) { r.script.pressKey(KeyCode::W, r.next()); }, "Vertical", 1.f, false},
        {"S", [](InputRig& r) { r.script.pressKey(KeyCode::S, r.next()); }, "Vertical", -1.f, false},
        {"Up", [](InputRig& r) { r.script.pressKey(KeyCode::UpArrow, r.next()); }, "Vertical", 1.f, false},
        {"Down", [](InputRig& r) { r.script.pressKey(KeyCode::DownArrow, r.next()); }, "Vertical", -1.f,
         false},
        {"pad dpad left", [](InputRig& r) { r.script.pressKey(KeyCode::GamepadDpadLeft, r.next()); },
         "Horizontal", -1.f, false},
        {"stick x inside the dead zone",
         [](InputRig& r) { r.script.moveStick(GamepadAxis::LeftX, kDeadZone * 0.5f, r.next()); },
         "Horizontal", 0.f, true},
        {"stick x at the dead zone's edge",
         [](InputRig& r) { r.script.moveStick(GamepadAxis::LeftX, -kDeadZone, r.next()); }, "Horizontal", 0.f,
         true},
        {"stick x part way", [](InputRig& r) { r.script.moveStick(GamepadAxis::LeftX, 0.6f, r.next()); },
         "Horizontal", beyondDeadZone(0.6f), true},
        {"stick y full down", [](InputRig& r) { r.script.moveStick(GamepadAxis::LeftY, -1.f, r.next()); },
         "Vertical", -1.f, true},
        {"right stick feeds neither",
         [](InputRig& r) { r.script.moveStick(GamepadAxis::RightX, 1.f, r.next()); }, "Horizontal", 0.f,
         true},
        {"on-screen stick", [](InputRig& r) { r.input.setVirtualAxis("Vertical", 0.5f); }, "Vertical", 0.5f,
         true},
        {"on-screen stick clamped", [](InputRig& r) { r.input.setVirtualAxis("Horizontal", -3.f); },
         "Horizontal", -1.f, true},
        {"outside value", [](InputRig& r) { r.script.setAxis("Horizontal", -0.25f, r.next()); }, "Horizontal",
         -0.25f, true},
    };
    for (const SourceCase& c : cases) {
        InputRig r;
        c.feed(r);
        r.step();
        EXPECT_FLOAT_EQ(r.input.getAxisRaw(c.axis), c.raw) << c.name;
        // One frame after a press, a key has moved the smoothed value from 0 by only sensitivity
        // times the frame length, while an analog source already shows its full value.
        const float smoothed = c.analog ? c.raw : c.raw * kSensitivity * kFrame;
        EXPECT_FLOAT_EQ(r.input.getAxis(c.axis), smoothed) << c.name;
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        const char* other = std::string(c.axis) == "Horizontal" ? "Vertical" : "Horizontal";
        EXPECT_EQ(r.input.getAxisRaw(other), 0.f) << c.name << ": the other axis stays";
    }
}

// Input beyond full travel is limited to 1, so 4 reads as 1, and NaN reads as 0 instead of
// spreading into the axis value.
TEST(InputAxis, DeadZoneZeroesTheMiddleAndKeepsTheFullRange) {
    struct Case {
        float in;
        float out;
    } const cases[] = {{0.f, 0.f},
                       {0.05f, 0.f},
                       {kDeadZone, 0.f},
                       {-kDeadZone, 0.f},
                       {0.5f, beyondDeadZone(0.5f)},
                       {-0.8f, beyondDeadZone(-0.8f)},
                       {1.f, 1.f},
                       {-1.f, -1.f},
                       {4.f, 1.f},
                       {NAN, 0.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(InputAxis::applyDeadZone(c.in, kDeadZone), c.out) << c.in;
    // No jump at the edge of the zone, and more travel always reads more.
    float last = 0.f;
    // Steps of 0.01 in become 0.01 / (1 - dead zone) out, which stays under the 0.02 limit while
    // the dead zone is below one half. A result that skipped the rescaling would jump from 0 to
    // the dead zone's width on the second step.
    for (float v = kDeadZone; v <= 1.f; v += 0.01f) {
        const float out = InputAxis::applyDeadZone(v, kDeadZone);
        EXPECT_GE(out, last) << v;
        EXPECT_LT(out - last, 0.02f) << v;
        last = out;
    }
}

struct StrongestCase {
    const char* name;
    std::function<void(InputRig&)> feed;
    float raw;
};

// The source with the largest magnitude wins and keeps its sign; sources are not added together.
// At equal strength the keys win, so A at -1 beats an on-screen +1. Opposite keys first cancel to
// 0, which leaves any deflected stick stronger than they are.
TEST(InputAxis, StrongestSourceWins) {
    const StrongestCase cases[] = {
        {"keys over a weaker stick",
         [](InputRig& r) {
             r.script.pressKey(KeyCode::D, r.next()).moveStick(GamepadAxis::LeftX, -0.5f, r.next());
         },
         1.f},
        {"full stick over a weaker on-screen stick",
         [](InputRig& r) {
             r.script.moveStick(GamepadAxis::LeftX, -1.f, r.next());
             r.input.setVirtualAxis("Horizontal", 0.5f);
         },
         -1.f},
        {"on-screen stick over a weaker pad stick",
         [](InputRig& r) {
             // The dead zone brings this 0.5 down a little further before the comparison, so -0.9
             // is clearly the stronger.
             r.script.moveStick(GamepadAxis::LeftX, 0.5f, r.next());
             r.input.setVirtualAxis("Horizontal", -0.9f);
         },
         -0.9f},
        {"on-screen over an outside value",
         [](InputRig& r) {
             r.script.setAxis("Horizontal", 0.3f, r.next());
             r.input.setVirtualAxis("Horizontal", -0.6f);
         },
         -0.6f},
        {"a tie keeps the keys",
         [](InputRig& r) {
             r.script.pressKey(KeyCode::A, r.next());
             r.input.setVirtualAxis("Horizontal", 1.f);
         },
         -1.f},
        {"both keys cancel, the stick shows",
         [](InputRig& r) {
             r.script.pressKey(KeyCode::A, r.next())
                 .pressKey(KeyCode::D, r.next())
                 .moveStick(GamepadAxis::LeftX, 1.f, r.next());
         },
         1.f},
    };
    for (const StrongestCase& c : cases) {
        InputRig r;
        c.feed(r);
        r.step();
        EXPECT_FLOAT_EQ(r.input.getAxisRaw("Horizontal"), c.raw) << c.name;
    }
}

TEST(InputAxis, ClearedSourcesStopCounting) {
    InputRig r;
    // Both events are queued up front: the value applies in the first frame and is cleared in the
    // second.
    r.script.setAxis("Horizontal", 0.7f, r.next()).clearAxis("Horizontal", r.next() + 1);
    r.input.setVirtualAxis("Vertical", -0.4f);
    r.step();
    EXPECT_FLOAT_EQ(r.input.getAxisRaw("Horizontal"), 0.7f);
    r.input.clearVirtualAxis(r.input.axisId("Vertical"));
    EXPECT_FLOAT_EQ(r.input.getAxisRaw("Vertical"), -0.4f) << "applied at the next input phase";
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 0.f);
    EXPECT_EQ(r.input.getAxisRaw("Vertical"), 0.f);
}

// Follows a held key up to exactly 1, checks that it does not overshoot, then follows the release
// down to exactly 0.
TEST(InputAxis, KeysSmoothUpToOneAndBackWithGravity) {
    InputRig r;
    r.script.pressKey(KeyCode::D, r.next());
    // Number of frames needed to reach 1. The small subtraction absorbs float error: at 3 per
    // second and 60 frames per second the quotient should be 20, and without it 20.00001 would
    // round up to 21.
    const int rise = static_cast<int>(std::ceil(1.f / (kSensitivity * kFrame) - 1e-4f));
    float last = 0.f;
    // Stops one frame short, because the last step may be cut off at 1 and is checked on its own
    // below.
    for (int i = 1; i < rise; ++i) {
        r.step();
        EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 1.f);
        EXPECT_NEAR(r.input.getAxis("Horizontal"), i * kSensitivity * kFrame, 1e-5f) << i;
        EXPECT_GT(r.input.getAxis("Horizontal"), last);
        last = r.input.getAxis("Horizontal");
    }
    r.step();
    EXPECT_EQ(r.input.getAxis("Horizontal"), 1.f) << "reaches 1 in 1 / sensitivity seconds";
    r.step(10);
    EXPECT_EQ(r.input.getAxis("Horizontal"), 1.f) << "and stays there";

    r.script.releaseKey(KeyCode::D, r.next());
    r.step();
    EXPECT_EQ(r.input.getAxisRaw("Horizontal"), 0.f);
    EXPECT_NEAR(r.input.getAxis("Horizontal"), 1.f - kGravity * kFrame, 1e-5f);
    // The fall gets these frames plus the one above, which is enough as long as gravity is not
    // lower than sensitivity.
    r.step(rise);
    EXPECT_EQ(r.input.getAxis("Horizontal"), 0.f);
}

// With snap on, reversing drops the value to 0 before the step, giving minus one step; with it
// off, the value walks down from 1 by one step. Both use sensitivity rather than gravity, because
// a key is still held.
TEST(InputAxis, ReversingSnapsThroughZeroUnlessTurnedOff) {
    for (const bool snap : {true, false}) {
        InputRig r;
        AxisSettings s;
        s.name = "Horizontal";
        s.positive = KeyCode::D;
        s.negative = KeyCode::A;
        s.snap = snap;
        // The axis already exists, so this replaces its settings.
        r.input.declareAxis(s);
        r.script.pressKey(KeyCode::D, r.next());
        r.step(60);
        ASSERT_EQ(r.input.getAxis("Horizontal"), 1.f);
        // Both events land in the same frame, so the axis never passes through a frame with no key
        // held, where gravity would apply.
        r.script.releaseKey(KeyCode::D, r.next()).pressKey(KeyCode::A, r.next());
        r.step();
        const float expected = snap ? -kSensitivity * kFrame : 1.f - kSensitivity * kFrame;
        EXPECT_NEAR(r.input.getAxis("Horizontal"), expected, 1e-5f) << "snap " << snap;
        EXPECT_EQ(r.input.getAxisRaw("Horizontal"), -1.f);
    }
}

// A time scale of 0 makes scaled frame time 0, so any movement here must come from unscaled time.
TEST(InputAxis, SmoothingRunsOnRealTimeSoAPausedGameStillSteers) {
    InputRig r;
    r.world.time().setTimeScale(0.f);
    r.script.pressKey(KeyCode::W, r.next());
    r.step();
    EXPECT_NEAR(r.input.getAxis("Vertical"), kSensitivity * kFrame, 1e-6f);
}

// Unknown names give id -1, and reading with an unknown name or an id out of range gives 0 or an
// empty name instead of failing. Declaring by name alone leaves an existing axis untouched, while
// declaring with settings replaces them under the same id, so ids that callers have stored stay
// valid.
TEST(InputAxis, NamesAreLookedUpOnceAndDeclaredAxesKeepTheirIds) {
    InputRig r;
    const int h = r.input.axisId("Horizontal");
    const int v = r.input.axisId("Vertical");
    EXPECT_GE(h, 0);
    EXPECT_GE(v, 0);
    EXPECT_NE(h, v);
    EXPECT_EQ(r.input.axisId("Jump"), -1);
    EXPECT_EQ(r.input.getAxis("Jump"), 0.f);
    EXPECT_EQ(r.input.getAxisRaw(-1), 0.f);
    EXPECT_EQ(r.input.getAxis(99), 0.f);
    EXPECT_EQ(r.input.axisName(99), "");

    AxisSettings fire;
    fire.name = "Fire";
    fire.positive = KeyCode::Space;
    const int f = r.input.declareAxis(fire);
    EXPECT_EQ(r.input.axisId("Fire"), f);
    EXPECT_EQ(r.input.axisName(f), "Fire");
    EXPECT_EQ(r.input.declareAxis("Fire"), f) << "an existing axis keeps its settings";
    EXPECT_EQ(r.input.declareAxis(AxisSettings{}), -1) << "an axis needs a name";
    r.script.pressKey(KeyCode::Space, r.next());
    r.step();
    EXPECT_EQ(r.input.getAxisRaw(f), 1.f);

    // Space is never released, so the 0 read after this comes from the new binding and not from a
    // key going up.
    fire.positive = KeyCode::Return;
    EXPECT_EQ(r.input.declareAxis(fire), f) << "new settings, same id";
    r.step();
    EXPECT_EQ(r.input.getAxisRaw(f), 0.f) << "Space no longer feeds it";
    EXPECT_EQ(r.input.getAxisRaw(h), 0.f);
}

}  // namespace
