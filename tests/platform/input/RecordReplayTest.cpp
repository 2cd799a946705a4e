/*
 * Records a scripted run to a file, plays it into a second world and demands the same state after
 * every frame. Mover and BrakeUi turn input into visible results, build puts the same scene into
 * either world, and snapshot flattens input state, brake and position into text that can be
 * compared exactly. Further tests look at what ends up in the file and at a file that cannot be
 * loaded. The input service must exist before build runs, because Mover looks up its axes when it
 * is enabled.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputRig.h"
#include "platform/input/InputReplay.h"
#include "platform/input/VirtualAxisButton.h"

using namespace bc;
using bc::test::InputRig;

namespace {

// Moves its object by the axes each frame: the "result" a replay must reach.
class Mover : public Behaviour {
    BC_COMPONENT(Mover, Behaviour)
  public:
    void onUpdate() override {
        const Input* in = world().service<Input>();
        // Without the service the object stays where it is, which would let two idle runs match;
        // the tests therefore always create it.
        if (!in) return;
        const float dt = time().deltaTime();
        // Position adds up over all frames, so a small difference in an axis or frame time stays
        // visible in every later snapshot.
        transform().translate(glm::vec3(in->getAxis(h_), 0.f, in->getAxis(v_)) * dt * 5.f, Space::World);
        if (in->getKeyDown(KeyCode::Space)) transform().translate({0.f, 1.f, 0.f}, Space::World);
    }
    void onEnable() override {
        // Axis ids are looked up once here and reused in each update, which is why the service has
        // to be there already.
        if (const Input* in = world().service<Input>()) {
            h_ = in->axisId("Horizontal");
            v_ = in->axisId("Vertical");
        }
    }

  private:
    int h_ = -1, v_ = -1;
};

// Stands in for the UI: a finger down on the screen's left half holds the brake button. Its axis writes
// are not recorded; the replay reaches them again through the pointer events.
class BrakeUi : public Behaviour {
    BC_COMPONENT(BrakeUi, Behaviour)
  public:
    Handle<VirtualAxisButton> brake;
    void onUpdate() override {
        const Input* in = world().service<Input>();
        // A Handle can be tested for emptiness, so an unset brake is skipped before the loop uses
        // it.
        if (!in || !brake) return;
        for (int i = 0; i < in->pointerCount(); ++i) {
            const Pointer& p = in->pointer(i);
            // On a 1920 wide screen the border is 960: the finger at x = 100 presses the brake,
            // the one at x = 1000 does not.
            if (p.down && p.position.x < in->screenWidth() / 2) brake->press();
            if (p.up) brake->release();
        }
    }
};

struct Scene {
    GameObject* mover;
    VirtualAxisButton* brake;
};

// Must create the same objects in the same order for both runs, as the snapshots compare their
// results. The returned pointers own nothing.
Scene build(World& w) {
    GameObject& car = w.createObject("Car");
    car.addComponent<Mover>();
    auto& brake = w.createObject("brake").addComponent<VirtualAxisButton>();
    brake.axisName = "Vertical";
    brake.value = -1.f;
    w.createObject("Hud").addComponent<BrakeUi>().brake = &brake;
    return {&car, &brake};
}

// Everything a behaviour could read, written exactly (floats in hex).
std::string snapshot(const Input& in, const Scene& s) {
    std::ostringstream o;
    // Hex floats print every bit of the value, whereas the default six digits could hide a small
    // drift between the runs.
    o << std::hexfloat;
    for (int a = 0; a < in.axisCount(); ++a)
        o << in.axisName(a) << '=' << in.getAxis(a) << '/' << in.getAxisRaw(a) << ' ';
    for (KeyCode k : {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::Space, KeyCode::Escape, KeyCode::Mouse0,
                      KeyCode::GamepadEast})
        o << keyName(k) << in.getKey(k) << in.getKeyDown(k) << in.getKeyUp(k) << ' ';
    for (int i = 0; i < in.pointerCount(); ++i) {
        const Pointer& p = in.pointer(i);
        o << "p" << p.id << '(' << p.position.x << ',' << p.position.y << ' ' << p.delta.x << ',' << p.delta.y
          << ' ' << p.down << p.held << p.up << ") ";
    }
    const glm::vec3 pos = s.mover->transform().position();
    o << in.screenWidth() << 'x' << in.screenHeight() << " brake" << s.brake->isPressed() << " at " << pos.x
      << ',' << pos.y << ',' << pos.z;
    return o.str();
}

// Times every event relative to f, the first recorded frame, so f + n shows up in snapshot n. It
// mixes keys, a same-frame press and release, a stick, a directly set axis, two fingers, a bound
// pad button and a resize.
void script(ScriptedInput& s, std::int64_t f) {
    s.pressKey(KeyCode::D, f + 2)
        .pressKey(KeyCode::W, f + 5)
        .releaseKey(KeyCode::D, f + 20)
        .pressKey(KeyCode::A, f + 20)  // a reversal
        .pressKey(KeyCode::Space, f + 22)
        .releaseKey(KeyCode::Space, f + 22)
        .releaseKey(KeyCode::W, f + 28)
        .moveStick(GamepadAxis::LeftY, 0.55f, f + 30)
        .moveStick(GamepadAxis::LeftY, 0.f, f + 40)
        .releaseKey(KeyCode::A, f + 38)
        .setAxis("Horizontal", 0.3f, f + 41)
        .clearAxis("Horizontal", f + 45)
        .pointerDown(3, {100.f, 200.f}, f + 50)  // on the brake
        .pointerMove(3, {120.5f, 210.25f}, f + 52)
        .pointerDown(0, {1000.f, 500.f}, f + 53)
        .pointerUp(3, {121.f, 211.f}, f + 60)
        .pointerUp(0, {1001.f, 500.f}, f + 61)
        .pressKey(KeyCode::GamepadEast, f + 63)
        .releaseKey(KeyCode::GamepadEast, f + 64)
        .resizeScreen(800, 600, f + 75);
}

// Long enough to outlast the script, whose last event falls at offset 75.
constexpr int kFrames = 90;

std::filesystem::path tempFile(const char* name) {
    return std::filesystem::path(::testing::TempDir()) / (std::string("input-") + name + ".json");
}

TEST(InputRecordReplay, AReplayedRunMatchesTheRecordedOneFrameByFrame) {
    const auto file = tempFile("roundtrip");
    std::vector<std::string> recorded;
    {
        InputRig r;
        const Scene s = build(r.world);
        r.input.setScreenSize(1920, 1080);
        r.step(3);  // recording starts part way into the run
        // Recording starts before the script is queued, so its events are captured as they arrive.
        // After three frames next() is 4, and that world frame becomes frame 0 of the file.
        r.input.startRecording(file);
        EXPECT_TRUE(r.input.recording());
        script(r.script, r.next());
        for (int i = 0; i < kFrames; ++i) {
            r.step();
            recorded.push_back(snapshot(r.input, s));
        }
        EXPECT_TRUE(r.input.stopRecording());
        EXPECT_FALSE(r.input.recording());
    }
    // The brake must not be pressed at the start; otherwise finding it pressed later would prove
    // nothing.
    ASSERT_EQ(recorded.front().find("brake1"), std::string::npos);

    std::vector<LoadError> errors;
    auto replay = InputReplay::load(file, errors);
    ASSERT_NE(replay, nullptr) << describe(errors);
    EXPECT_EQ(replay->frames(), kFrames);

    World w;
    Input in(w);
    const Scene s = build(w);
    w.advance(0.2);  // the replay starts later in this run: its frames count from its first poll
    // addSource takes over the replay and returns the general source type, so the cast gets back
    // the type that has finished().
    InputReplay& player = static_cast<InputReplay&>(in.addSource(std::move(replay)));
    std::vector<std::string> replayed;
    for (int i = 0; i < kFrames; ++i) {
        // The replay counts as finished only after its 90th frame, not once its last event is out,
        // since the quiet frames at the end belong to the run too.
        EXPECT_FALSE(player.finished()) << i;
        w.frame(1.f / 60.f);
        replayed.push_back(snapshot(in, s));
    }
    EXPECT_TRUE(player.finished());
    ASSERT_EQ(replayed.size(), recorded.size());
    // Compared frame by frame so that the first difference is reported. Later frames would differ
    // too, once positions have drifted apart.
    for (std::size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(replayed[i], recorded[i]) << "frame " << i;
    // The run did reach every part of the script.
    EXPECT_NE(recorded[55].find("brake1"), std::string::npos) << recorded[55];
    // The resize comes at offset 75, so the final snapshot shows the new size only if the script
    // ran to its end.
    EXPECT_NE(recorded.back().find("800x600"), std::string::npos) << recorded.back();
    std::filesystem::remove(file);
}

TEST(InputRecordReplay, OnlyDeviceEventsAreRecorded) {
    const auto file = tempFile("device-only");
    {
        InputRig r;
        const Scene s = build(r.world);
        r.input.startRecording(file);
        r.script.pointerDown(1, {10.f, 10.f}, r.next()).pressKey(KeyCode::None, r.next());
        r.step();
        // The finger pressed the brake during the first step; this one gives that virtual axis a
        // frame to act, so it too would have a chance to show up in the file.
        r.step();
        ASSERT_TRUE(s.brake->isPressed());
        // Set by code and not by a device, so like the brake's axis it must stay out of the
        // recording.
        r.input.setVirtualAxis("Horizontal", 1.f);
        r.step();
    }  // the service writes the file as it goes
    std::vector<LoadError> errors;
    // Read only after the block above has closed, when the rig is gone and the file is complete.
    const auto rec = InputRecording::load(file, errors);
    ASSERT_TRUE(rec.has_value()) << describe(errors);
    EXPECT_EQ(rec->frames, 3);
    ASSERT_EQ(rec->events.size(), 2u) << "the screen, then the pointer; no key None, no on-screen axes";
    EXPECT_EQ(rec->events[0].event.type, InputEventType::Screen);
    // The script never resized the screen: a recording opens with the current size, so a replay
    // judges positions against the same screen.
    EXPECT_EQ(rec->events[0].frame, 0);
    EXPECT_EQ(rec->events[1].event, InputEvent::pointerDown(1, {10.f, 10.f}));
    EXPECT_EQ(rec->events[1].frame, 0);
    std::filesystem::remove(file);
}

TEST(InputRecordReplay, AReplayOfABrokenFileIsRefusedWithTheReason) {
    const auto file = tempFile("broken");
    {
        // The key name is unknown while the rest of the file is well formed, so exactly one error
        // is due.
        std::ofstream(file) << R"({"format": "bladecity-input", "version": 1, "frames": 2, "events": [)"
                            << R"({"frame": 0, "type": "keyDown", "key": "Spacebar"}]})";
    }
    std::vector<LoadError> errors;
    EXPECT_EQ(InputReplay::load(file, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/events/0/key");
    std::filesystem::remove(file);
}

}  // namespace
