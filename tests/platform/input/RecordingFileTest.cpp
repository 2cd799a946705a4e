/*
 * Tests the JSON form of an input recording: what is written must read back equal, and a bad file
 * must be refused with errors that name the file, the place in the JSON and the reason. Parsing
 * returns an optional and appends to a caller's error list, so the tests check both the empty
 * result and the list. The fault tests build their text with recording(), which wraps a list of
 * events in a valid header, leaving the events as the thing under test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/InputRecording.h"

using namespace bc;

namespace {

// The default of 100 frames lies beyond the event frames used in the fault cases, so the range
// check stays quiet unless a case passes a smaller count.
std::string recording(const std::string& events, int frames = 100) {
    return R"({"format": "bladecity-input", "version": 1, "frames": )" + std::to_string(frames) +
           R"(, "events": [)" + events + "]}";
}

TEST(InputRecordingFile, EveryEventTypeSurvivesTheRoundTrip) {
    InputRecording r;
    // Events may sit in frames 0 to 11 of a 12-frame recording; the ones added at 11 test the last
    // frame allowed.
    r.frames = 12;
    // Named axes travel by name: the event holds -1 as its axis id and the name is stored beside
    // it. Events without a named axis leave the string empty.
    auto add = [&](std::int64_t frame, InputEvent e, std::string axis = {}) {
        r.events.push_back({frame, e, std::move(axis)});
    };
    add(0, InputEvent::screenResized(1920, 1080));
    add(0, InputEvent::keyDown(KeyCode::LeftArrow));
    add(1, InputEvent::keyUp(KeyCode::GamepadDpadRight));
    add(2, InputEvent::stickMoved(GamepadAxis::LeftY, -0.1f));  // not a short decimal as a float
    // Floats that have no short decimal form show whether enough digits are written, since the
    // comparison below is exact.
    add(3, InputEvent::axisSet(-1, 0.3333333f), "Vertical");
    add(3, InputEvent::axisCleared(-1), "Steer Wheel");
    add(5, InputEvent::pointerDown(0, {640.25f, 0.1f}));
    add(6, InputEvent::pointerMoved(17, {1e-3f, 719.9f}));
    add(11, InputEvent::pointerUp(17, {3.f, 4.f}));
    add(11, InputEvent::cursorCaptured(true));
    add(11, InputEvent::looked({-12.5f, 3.f}));
    add(11, InputEvent::wheelTurned(-1.f));
    add(11, InputEvent::cursorCaptured(false));
    std::vector<LoadError> errors;
    const auto back = InputRecording::parse(r.toJson(), "run.json", errors);
    // Stops here on failure, because the lines below dereference the optional; the size check does
    // the same for the indexing in the loop.
    ASSERT_TRUE(back.has_value()) << describe(errors);
    EXPECT_EQ(back->frames, r.frames);
    ASSERT_EQ(back->events.size(), r.events.size());
    for (std::size_t i = 0; i < r.events.size(); ++i)
        EXPECT_EQ(back->events[i], r.events[i]) << "event " << i;
}

// One broken input with the place and reason expected for it. The path is written from the root of
// the JSON, such as /events/0/key, and is empty when the document as a whole is at fault. The
// message is a fragment to be found within the full text, so the wording around it may change.
struct FaultCase {
    const char* name;
    std::string json;
    const char* path;
    const char* message;
};

TEST(InputRecordingFile, FaultsNameTheirPlace) {
    // A missing field is reported at the event that lacks it, a wrong value at the field itself:
    // no "frame" gives /events/0, while a frame of -2 gives /events/0/frame. An event in frame 10
    // of a 10-frame recording is reported at /frames, since the last valid frame is 9.
    const FaultCase cases[] = {
        {"malformed", "{\"format\": ", "", "malformed JSON"},
        {"not an object", "[]", "", "expected an object"},
        {"another format", R"({"format": "scene", "version": 1, "frames": 0, "events": []})", "/format",
         "bladecity-input"},
        {"another version", R"({"format": "bladecity-input", "version": 7, "frames": 0, "events": []})",
         "/version", "expected version 1"},
        {"no frame count", R"({"format": "bladecity-input", "version": 1, "events": []})", "/frames",
         "frame count"},
        {"no events", R"({"format": "bladecity-input", "version": 1, "frames": 3})", "/events",
         "list of events"},
        {"event not an object", recording("3"), "/events/0", "expected an event object"},
        {"no frame", recording(R"({"type": "keyDown", "key": "A"})"), "/events/0", "missing \"frame\""},
        {"negative frame", recording(R"({"frame": -2, "type": "keyDown", "key": "A"})"), "/events/0/frame",
         "0 or more"},
        {"unknown type", recording(R"({"frame": 0, "type": "wiggle"})"), "/events/0/type",
         "unknown event type \"wiggle\""},
        {"unknown key", recording(R"({"frame": 0, "type": "keyDown", "key": "Enter"})"), "/events/0/key",
         "expected a key name, got \"Enter\""},
        {"the None key", recording(R"({"frame": 0, "type": "keyUp", "key": "None"})"), "/events/0/key",
         "expected a key name"},
        {"unknown stick", recording(R"({"frame": 0, "type": "stick", "stick": "Wheel", "value": 1})"),
         "/events/0/stick", "gamepad axis"},
        {"value not a number",
         recording(R"({"frame": 0, "type": "axis", "axis": "Vertical", "value": "up"})"), "/events/0/value",
         "expected a number"},
        {"empty axis name", recording(R"({"frame": 0, "type": "axisClear", "axis": ""})"), "/events/0/axis",
         "axis name"},
        {"bad position",
         recording(R"({"frame": 0, "type": "pointerDown", "pointer": 0, "position": [1, 2, 3]})"),
         "/events/0/position", "[x, y]"},
        {"pointer id not a number",
         recording(R"({"frame": 0, "type": "pointerUp", "pointer": "thumb", "position": [1, 2]})"),
         "/events/0/pointer", "pointer id"},
        {"screen of no size", recording(R"({"frame": 0, "type": "screen", "size": [0, 720]})"),
         "/events/0/size", "[width, height]"},
        {"look without motion", recording(R"({"frame": 0, "type": "look"})"), "/events/0", "missing \"motion\""},
        {"wheel of words", recording(R"({"frame": 0, "type": "wheel", "value": "up"})"), "/events/0/value",
         "expected a number"},
        {"cursor not a flag", recording(R"({"frame": 0, "type": "cursor", "captured": 1})"),
         "/events/0/captured", "true or false"},
        {"out of order",
         recording(
             R"({"frame": 5, "type": "keyDown", "key": "A"}, {"frame": 4, "type": "keyUp", "key": "A"})"),
         "/events/1/frame", "frame order"},
        {"after the last frame", recording(R"({"frame": 10, "type": "keyDown", "key": "A"})", 10), "/frames",
         "after the last recorded frame"},
    };
    for (const FaultCase& c : cases) {
        std::vector<LoadError> errors;
        EXPECT_FALSE(InputRecording::parse(c.json, "runs/bad.json", errors).has_value()) << c.name;
        // Guards the reads of errors[0] that follow. Only the first error is compared, so a case
        // may produce more.
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_EQ(errors[0].file, "runs/bad.json") << c.name;
        EXPECT_EQ(errors[0].path, c.path) << c.name << ": " << errors[0].text();
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << c.name << ": " << errors[0].text();
    }
}

TEST(InputRecordingFile, EveryFaultIsReportedNotJustTheFirst) {
    std::vector<LoadError> errors;
    // The first event has an unknown key, the second is sound and the third lacks its value.
    // Parsing must go on past the first fault, and the sound event between them must add no error,
    // which gives exactly two.
    const std::string json = recording(R"({"frame": 0, "type": "keyDown", "key": "?"},
        {"frame": 1, "type": "keyDown", "key": "A"},
        {"frame": 2, "type": "stick", "stick": "LeftX"})");
    EXPECT_FALSE(InputRecording::parse(json, "r.json", errors).has_value());
    ASSERT_EQ(errors.size(), 2u) << describe(errors);
    EXPECT_EQ(errors[0].path, "/events/0/key");
    EXPECT_EQ(errors[1].path, "/events/2");
}

TEST(InputRecordingFile, AMissingFileSaysSo) {
    std::vector<LoadError> errors;
    EXPECT_FALSE(InputRecording::load("/nonexistent/run.json", errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "/nonexistent/run.json");
    EXPECT_EQ(errors[0].message, "file not found");
}

TEST(InputRecordingFile, SaveNamesTheFileItCannotWrite) {
    InputRecording r;
    std::string error;
    // Saving reports failure through its return value and a single string, not through a list of
    // LoadError as loading does.
    EXPECT_FALSE(r.save("/nonexistent/dir/run.json", error));
    EXPECT_NE(error.find("/nonexistent/dir/run.json"), std::string::npos) << error;
}

}  // namespace
