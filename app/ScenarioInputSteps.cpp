/*
 * Feeds user input into a running scenario: presses on UI elements, axes, keys, screen points,
 * finger moves and recorded input. Pointer steps call the UI service at once, while axis, key and
 * point steps queue events for coming frames and leave it to the rest of the run to advance to
 * them. A replay differs in that it runs the frames itself until the recording has ended. Several
 * kinds share a parse or run function and are told apart by `st.kind->key`, so `st.kind` has to be
 * set before parsing.
 */
#include "app/ScenarioInputSteps.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputReplay.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace bc {

namespace {

bool parsePointer(StepReader& in, ScenarioStep& st) {
    // The object's name stands under the step's own key, as in "press" or "click", so one function
    // can read all three kinds.
    return in.objectName(st.kind->key, st);
}

bool parseAxis(StepReader& in, ScenarioStep& st) {
    if (!in["axis"].is_string() || in.text("axis").empty()) {
        in.fail("axis", "expected an axis name");
        return false;
    }
    st.field = in.text("axis");
    st.value = in["value"];
    // Null is let through because runAxis takes it as the order to clear the axis.
    if (!st.value.is_number() && !st.value.is_null()) {
        in.fail("value", "expected a number from -1 to 1, or null to let the axis go");
        return false;
    }
    return true;
}

bool parseKey(StepReader& in, ScenarioStep& st) {
    const JsonValue& k = in[st.kind->key];
    // A value that is no text and a name that is no key both end as an empty optional and share
    // one fault.
    const auto code = k.is_string() ? keyFromName(std::string(k.string())) : std::nullopt;
    if (!code) {
        in.fail(st.kind->key, "expected a key name (\"Escape\", \"K\", \"Space\", ...)");
        return false;
    }
    st.key = *code;
    // The code is what gets pressed; the name is kept for the messages.
    st.field = std::string(k.string());
    return true;
}

// A screen point under the step's key: tap, touchDown, touchMove, touchUp.
bool parseTap(StepReader& in, ScenarioStep& st) {
    st.value = in[st.kind->key];
    // The kind and length are tested before the elements are indexed. runTap and runTouch read
    // both elements without testing again.
    if (!st.value.is_array() || st.value.size() != 2 || !st.value[0].is_number() ||
        !st.value[1].is_number()) {
        in.fail(st.kind->key, "expected a screen point [x, y] in pixels from the lower left");
        return false;
    }
    return true;
}

// A press, release or click on a UI element, as a pointer would.
bool runPointer(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    const std::string_view verb = st.kind->key;
    detail = fmt::format("{} {}", verb, st.object);
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    UiSystem* ui = run.world().service<UiSystem>();
    if (!ui) {
        detail += ": no UI service";
        return false;
    }
    // A release gives no answer to judge, so it succeeds once the object and the UI service are
    // found. Press and click fail when the element does not take them.
    if (verb == "release") {
        ui->release(*obj);
        return true;
    }
    const bool taken = verb == "press" ? ui->press(*obj) : ui->click(*obj);
    if (!taken) detail += ": it does not take the press";
    return taken;
}

// Hands the scripted source and the frame its events land in (the next frame's input phase) to `act`.
template <class F>
bool scripted(ScenarioRun& run, std::string& detail, F act) {
    ScriptedInput* s = run.scripted();
    if (!s) {
        // This replaces the whole message, because `act`, which writes the step's own text, has
        // not run.
        detail = "no input service";
        return false;
    }
    // With 10 frames begun, the events are stamped for frame 11.
    act(*s, run.world().time().framesBegun() + 1);
    return true;
}

bool runAxis(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return scripted(run, detail, [&](ScriptedInput& s, std::int64_t next) {
        detail = fmt::format("axis {} = {}", st.field, ScenarioCheck::text(st.value));
        // Null clears the axis instead of setting it to 0, so the two are different requests.
        if (st.value.is_null())
            s.clearAxis(st.field, next);
        else
            s.setAxis(st.field, st.value.number_float(), next);
    });
}

bool runKeyDown(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return scripted(run, detail, [&](ScriptedInput& s, std::int64_t next) {
        detail = "key down " + st.field;
        // Only the press is queued; letting go is left to a later keyUp step.
        s.pressKey(st.key, next);
    });
}

bool runKeyUp(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return scripted(run, detail, [&](ScriptedInput& s, std::int64_t next) {
        detail = "key up " + st.field;
        s.releaseKey(st.key, next);
    });
}

bool runKey(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return scripted(run, detail, [&](ScriptedInput& s, std::int64_t next) {
        detail = "key " + st.field;
        // The release is stamped one frame after the press, so that they do not fall into the same
        // frame: with 10 frames begun, the key goes down in frame 11 and up in frame 12.
        s.pressKey(st.key, next).releaseKey(st.key, next + 1);
    });
}

bool runTap(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return scripted(run, detail, [&](ScriptedInput& s, std::int64_t next) {
        const glm::vec2 at(st.value[0].number_float(), st.value[1].number_float());
        detail = fmt::format("tap at ({}, {})", at.x, at.y);
        // As with a key, down and up lie one frame apart. Pointer 0 is used here, while runTouch
        // has its own pointer.
        s.pointerDown(0, at, next).pointerUp(0, at, next + 1);
    });
}

// A recorded run's input file, beside the scenario or below it: read and checked with the scenario.
bool parseReplay(StepReader& in, ScenarioStep& st) {
    const JsonValue& f = in["replay"];
    if (!f.is_string() || f.string().empty()) {
        in.fail("replay", "expected the path of an input recording, from the scenario's folder");
        return false;
    }
    st.field = std::string(f.string());
    std::vector<LoadError> errors;
    // The path is taken from the scenario file's folder, not from the working directory, so a
    // scenario can be started from anywhere. Loading it now makes a bad recording fail before any
    // step has run.
    auto recording = InputRecording::load(std::filesystem::path(in.context().file).parent_path() / st.field, errors);
    if (!recording) {
        // The error list may be empty even after a failed load, so it is tested before its first
        // entry is read.
        in.fail("replay", "the recording \"" + st.field + "\" cannot be read: " +
                              (errors.empty() ? std::string("no reason given") : errors.front().text()));
        return false;
    }
    // The recording is shared and constant: copies of the step point to the same one, and playing
    // it leaves it unchanged for another run.
    st.recording = std::make_shared<const InputRecording>(std::move(*recording));
    return true;
}

// The recording's events go out frame by frame from the next frame on, as `--replay` plays them after a
// level's load, and the step ends with its last recorded frame.
bool runReplay(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = "replay " + st.field;
    Input* input = run.world().service<Input>();
    if (!input) {
        detail += ": no input service";
        return false;
    }
    // The source stays registered only for this step, so each way out after this line has to
    // remove it again.
    auto& replay = input->addSource<InputReplay>(*st.recording);
    // The step drives the world itself at a fixed 1/60 second per frame, so 120 recorded frames
    // stand for two seconds. Steps after it start once the recording has ended.
    while (!replay.finished())
        run.world().frame(1.f / 60.f);
    // The count is read before removeSource, after which the reference should no longer be used.
    detail += fmt::format(" ({} frames)", replay.framesPlayed());
    input->removeSource(replay);
    return true;
}

// A finger (pointer 1: the mouse is 0) going down, moving and coming up, each in the next frame: drags on
// the on-screen stick.
bool runTouch(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    constexpr int kFinger = 1;
    return scripted(run, detail, [&](ScriptedInput& s, std::int64_t next) {
        const glm::vec2 at(st.value[0].number_float(), st.value[1].number_float());
        const std::string_view verb = st.kind->key;
        detail = fmt::format("{} at ({}, {})", verb, at.x, at.y);
        // Each step queues a single event, so a drag takes several steps. The last branch is
        // touchUp, the one remaining key that the table gives to this function.
        if (verb == "touchDown")
            s.pointerDown(kFinger, at, next);
        else if (verb == "touchMove")
            s.pointerMove(kFinger, at, next);
        else
            s.pointerUp(kFinger, at, next);
    });
}

// Keys that share a run function must agree with the verbs it tests. runPointer treats a key other
// than "release" and "press" as a click, and runTouch treats one other than "touchDown" and
// "touchMove" as a lift, so a new key here needs its own branch there.
constexpr StepKind kKinds[] = {
    {"press", parsePointer, runPointer}, {"release", parsePointer, runPointer},
    {"click", parsePointer, runPointer}, {"axis", parseAxis, runAxis},
    {"keyDown", parseKey, runKeyDown},   {"keyUp", parseKey, runKeyUp},
    {"key", parseKey, runKey},           {"tap", parseTap, runTap},
    {"touchDown", parseTap, runTouch},   {"touchMove", parseTap, runTouch},
    {"touchUp", parseTap, runTouch},     {"replay", parseReplay, runReplay},
};

}  // namespace

// The table lives as long as the program, so the span and pointers into it stay valid after the
// call.
std::span<const StepKind> ScenarioInputSteps::kinds() {
    return kKinds;
}

}  // namespace bc
