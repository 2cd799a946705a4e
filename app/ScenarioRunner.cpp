/*
 * Plays a parsed Scenario against a live World and prints the outcome of its steps. run stores the
 * scenario, loads its scene, then passes the steps in order to runStep, which either acts on the
 * world or compares its state with an expected value, and describes what it did in a line of
 * detail. A failed step does not stop the run; the return value tells whether all passed. The
 * steps share one world, so each starts from what the earlier ones left, and scripted input waits
 * for a later step that runs frames.
 */
#include "app/ScenarioRunner.h"

#include "app/ScenarioStep.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/data/FieldCodec.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bc {

using json = nlohmann::json;

// The caller keeps owning what Services refers to, so those objects have to outlive the runner.
// The preferences may be null; only the checks of saved keys need them.
ScenarioRunner::ScenarioRunner(Services services) : s_(services) {}
ScenarioRunner::~ScenarioRunner() = default;

namespace {

// Here a is the value found and b the one expected, and for objects the order matters: each key of
// b must be in a, while extra keys of a are ignored. {"x": 1, "y": 2} against {"x": 1} passes; the
// other way round fails. Arrays need the same length, and whatever is left, mixed types included,
// must be equal.
bool numbersClose(const json& a, const json& b, double tol) {
    // The bound is inclusive: 0.5 against 0.75 with a tolerance of 0.25 passes. A NaN fails with
    // any tolerance.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= tol;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!numbersClose(a[i], b[i], tol)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        for (auto& [k, v] : b.items())
            if (!a.contains(k) || !numbersClose(a[k], v, tol)) return false;
        return true;
    }
    return a == b;
}

}  // namespace

// Adds the scripted source on first use and keeps a plain pointer to it; the Input owns it.
// Without an Input service the result is null and nothing is remembered, so a later call asks
// again.
ScriptedInput* ScenarioRunner::scripted() {
    if (!script_) {
        Input* input = s_.world.service<Input>();
        if (!input) return nullptr;
        script_ = &input->addSource<ScriptedInput>();
    }
    return script_;
}

// Leaves the start scene loaded, or prints the reason and returns false. A path is loaded within
// the call, while a build index goes through the asynchronous loader and may need frames to
// finish.
bool ScenarioRunner::loadScene() {
    s_.loader.setWaitForReads(true);  // a scene asked for in a step is there at the end of that frame
    if (!scenario_.scenePath.empty()) {
        LoadResult r = s_.loader.loadScene(scenario_.scenePath);
        if (!r.ok()) {
            std::printf("scene %s did not load:\n%s\n", scenario_.scenePath.c_str(),
                        describe(r.errors).c_str());
            return false;
        }
        return true;
    }
    auto op = s_.loader.loadSceneAsync(scenario_.level);
    op->wait();  // the read runs on the loader's thread: the scenario starts at the same frame every time
    // The load is completed by running world frames. The bound is 3600 frames, one minute at 1/60
    // s, so a load that does not finish ends in an error instead of a hang.
    for (int i = 0; i < 60 * 60 && !op->isDone(); ++i)
        s_.world.frame(1.f / 60.f);
    if (op->failed() || !op->isDone()) {
        std::printf("level %d did not load:\n%s\n", scenario_.level, describe(op->errors()).c_str());
        return false;
    }
    return true;
}

namespace {

// The operation's one argument from its JSON; objects and components are named by path.
Argument toArgument(World& w, const Operation& op, const json& v) {
    // The get calls rely on argumentFits in the parser having matched the JSON type to op.arg. On
    // a mismatch they throw, and run counts the step as failed.
    switch (op.arg) {
        case ArgKind::None:
            return {};
        case ArgKind::Bool:
            return Argument::of(v.get<bool>());
        case ArgKind::Int:
            return Argument::of(v.get<int>());
        case ArgKind::Float:
            return Argument::of(v.get<float>());
        case ArgKind::String:
            return v.is_null() ? Argument::none() : Argument::of(v.get<std::string>());  // null: no text
        case ArgKind::Object:
            // A path that matches nothing ends as a null object, the same as an explicit null.
            return Argument::object(v.is_null() ? nullptr : w.findIncludingInactive(v.get<std::string>()));
        case ArgKind::Component: {
            GameObject* target = v.is_string() ? w.findIncludingInactive(v.get<std::string>()) : nullptr;
            // The JSON names an object but the operation wants one of its components, so the
            // component is looked up by the operation's argument type. A missing object, type or
            // component gives null.
            return Argument::component(target && op.argType ? target->getComponent(*op.argType) : nullptr);
        }
    }
    return {};
}

}  // namespace

// Returns whether the step passed; detail receives the text that run prints in either case. Where
// it is written before the work starts, an exception still leaves a line that says what was tried.
bool ScenarioRunner::runStep(const ScenarioStep& st, std::string& detail) {
    World& w = s_.world;
    // Inactive objects are included, so a step can switch a hidden object on or check it. Not
    // finding one is no failure yet, because an Exists check may expect just that.
    GameObject* obj = st.object.empty() ? nullptr : w.findIncludingInactive(st.object);
    // On failure this replaces detail, so the line printed is the reason alone, such as: no object
    // "Door".
    auto needObject = [&]() {
        if (!obj) detail = "no object \"" + st.object + "\"";
        return obj != nullptr;
    };
    // st.component must be set. The parser sees to that for SetField and Field steps, and a Call
    // without one is handled before it gets here.
    auto needComponent = [&]() -> Component* {
        if (!needObject()) return nullptr;
        Component* c = obj->getComponent(*st.component);
        if (!c) detail = "\"" + st.object + "\" has no " + st.component->name;
        return c;
    };
    switch (st.kind) {
        case StepKind::Advance:
            w.advance(st.seconds);
            detail = fmt::format("advance {} s", st.seconds);
            return true;
        case StepKind::AdvanceGame: {
            detail = fmt::format("advance {} s of game time", st.seconds);
            // The target is a point on the game clock, not a number of frames, so a changed time
            // scale changes how many frames this takes. The 1e-9 lets a sum of frames that ends a
            // hair short through rounding count as arrived, which saves an extra frame.
            const double until = w.time().time() + st.seconds - 1e-9;
            for (long n = 0; w.time().time() < until; ++n) {
                // With a scale of zero or less the target would not be reached. It is tested in
                // each round because a frame may change it. The other limit is 60 * 3600 = 216000
                // frames, an hour at 60 frames a second.
                if (w.time().timeScale() <= 0.f || n > 60L * 3600) {
                    detail += ": game time stands still";
                    return false;
                }
                w.frame(1.f / 60.f);
            }
            return true;
        }
        case StepKind::Frames:
            for (long i = 0; i < st.frames; ++i)
                w.frame(1.f / 60.f);
            detail = fmt::format("{} frames", st.frames);
            return true;
        case StepKind::TimeScale:
            w.time().setTimeScale(static_cast<float>(st.seconds));
            detail = fmt::format("time scale {}", st.seconds);
            return true;
        case StepKind::Call: {
            detail = fmt::format("call {}{}{}({})", st.object, st.component ? "." + st.component->name : "",
                                 "." + st.operation, st.value.is_null() ? "" : st.value.dump());
            if (!st.component) {
                if (!needObject()) return false;
                // An operation on the object itself is carried out as setActive, with the argument
                // as the flag.
                obj->setActive(st.value.get<bool>());
                return true;
            }
            Component* c = needComponent();
            if (!c) return false;
            // invoke is a function stored in the operation, so it is handed the operation as well
            // as the component.
            st.op->invoke(*c, *st.op, toArgument(w, *st.op, st.value));
            return true;
        }
        case StepKind::SetField: {
            detail =
                fmt::format("set {}.{}.{} = {}", st.object, st.component->name, st.field, st.value.dump());
            Component* c = needComponent();
            if (!c) return false;
            std::string err;
            // The value travels as JSON text. When it is refused, err holds the reason and is
            // added to the printed line.
            if (!FieldCodec::setFieldFromJson(*c, *c->type().findField(st.field), st.value.dump(), &err)) {
                detail += ": " + err;
                return false;
            }
            return true;
        }
        case StepKind::SetActive:
            detail = fmt::format("set {} active {}", st.object, st.value.get<bool>());
            if (!needObject()) return false;
            obj->setActive(st.value.get<bool>());
            return true;
        case StepKind::Press:
        case StepKind::Release:
        case StepKind::Click: {
            const char* verb = st.kind == StepKind::Press     ? "press"
                               : st.kind == StepKind::Release ? "release"
                                                              : "click";
            detail = fmt::format("{} {}", verb, st.object);
            if (!needObject()) return false;
            UiSystem* ui = w.service<UiSystem>();
            if (!ui) {
                detail += ": no UI service";
                return false;
            }
            // Releasing reports no outcome, so the step passes once the object and the UI service
            // are there.
            if (st.kind == StepKind::Release) {
                ui->release(*obj);
                return true;
            }
            // Both calls tell whether the object took the input; a refusal fails the step.
            const bool taken = st.kind == StepKind::Press ? ui->press(*obj) : ui->click(*obj);
            if (!taken) detail += ": it does not take the press";
            return taken;
        }
        case StepKind::Axis:
        case StepKind::KeyDown:
        case StepKind::KeyUp:
        case StepKind::Key:
        case StepKind::Tap: {
            ScriptedInput* script = scripted();
            if (!script) {
                detail = "no input service";
                return false;
            }
            // With 10 frames begun, next is 11. Input steps run no frame themselves, so several in
            // a row are all aimed at the same frame, and nothing happens until a step such as
            // "frames" moves the world on.
            const std::int64_t next =
                w.time().framesBegun() + 1;  // what the next frame's input phase applies
            switch (st.kind) {
                case StepKind::Axis:
                    detail = fmt::format("axis {} = {}", st.field, st.value.dump());
                    // Null withdraws the scripted value, which is a different request from setting
                    // the axis to 0.
                    if (st.value.is_null())
                        script->clearAxis(st.field, next);
                    else
                        script->setAxis(st.field, st.value.get<float>(), next);
                    break;
                case StepKind::KeyDown:
                    detail = "key down " + st.field;
                    script->pressKey(st.key, next);
                    break;
                case StepKind::KeyUp:
                    detail = "key up " + st.field;
                    script->releaseKey(st.key, next);
                    break;
                case StepKind::Key:
                    detail = "key " + st.field;
                    // Press and release go to neighbouring frames, 11 and 12 for instance, so the
                    // key is down for one frame before it comes up. The scenario has to run two
                    // frames to see the whole stroke.
                    script->pressKey(st.key, next).releaseKey(st.key, next + 1);
                    break;
                default: {
                    // The parser has made sure of exactly two numbers. Like a key stroke, the tap
                    // spans two frames, down on the first and up on the second.
                    const glm::vec2 at(st.value[0].get<float>(), st.value[1].get<float>());
                    detail = fmt::format("tap at ({}, {})", at.x, at.y);
                    script->pointerDown(0, at, next).pointerUp(0, at, next + 1);
                    break;
                }
            }
            return true;
        }
        case StepKind::Expect:
            // The other cases above return; an Expect step goes on to the second switch, which
            // picks the check.
            break;
    }

    switch (st.expect) {
        case ExpectKind::Field: {
            detail = fmt::format("expect {}.{}.{} {} {}", st.object, st.component->name, st.field, st.compare,
                                 st.value.dump());
            Component* c = needComponent();
            if (!c) return false;
            // The field is written out as JSON and parsed back, so it is compared in the same form
            // as the scenario's value. Text that does not parse gives a discarded value instead of
            // an exception.
            const json got =
                json::parse(FieldCodec::fieldToJson(*c, *c->type().findField(st.field)), nullptr, false);
            bool ok;
            // The tolerance widens both bounds: "atLeast" 10 with a tolerance of 0.5 accepts 9.5.
            // A field that is not a number fails either bound. Equality goes through numbersClose,
            // so arrays and objects are compared part by part.
            if (st.compare == "atLeast")
                ok = got.is_number() && got.get<double>() >= st.value.get<double>() - st.tolerance;
            else if (st.compare == "atMost")
                ok = got.is_number() && got.get<double>() <= st.value.get<double>() + st.tolerance;
            else
                ok = numbersClose(got, st.value, st.tolerance);
            if (!ok) detail += ": got " + got.dump();
            return ok;
        }
        case ExpectKind::Active: {
            detail = fmt::format("expect {} active {}", st.object, st.value.dump());
            if (!needObject()) return false;
            // The parser lets any type through for "active", so the is_boolean test comes first
            // and keeps get<bool> from throwing.
            const bool ok = st.value.is_boolean() && obj->activeInHierarchy() == st.value.get<bool>();
            if (!ok) detail += fmt::format(": it is {}", obj->activeInHierarchy() ? "active" : "inactive");
            return ok;
        }
        case ExpectKind::Exists: {
            detail = fmt::format("expect {} exists {}", st.object, st.value.dump());
            // needObject is not used here, because a missing object can be the expected result.
            const bool ok = st.value.is_boolean() && (obj != nullptr) == st.value.get<bool>();
            if (!ok) detail += obj ? ": it exists" : ": it does not";
            return ok;
        }
        case ExpectKind::Tag: {
            detail = fmt::format("expect {} tag {}", st.object, st.value.dump());
            if (!needObject()) return false;
            const bool ok = st.value.is_string() && obj->tag() == st.value.get<std::string>();
            if (!ok) detail += ": it is \"" + obj->tag() + "\"";
            return ok;
        }
        case ExpectKind::Position: {
            detail = fmt::format("expect {} at {} within {}", st.object, st.value.dump(), st.tolerance);
            if (!needObject()) return false;
            const glm::vec3 p = obj->transform().position();
            // Put in the form of the expected value so that numbersClose tests each axis by
            // itself: [1, 2, 3] with a tolerance of 0.1 accepts an object at 1.05, 2.05, 3.05.
            const json got = json::array({p.x, p.y, p.z});
            const bool ok = numbersClose(got, st.value, st.tolerance);
            if (!ok) detail += ": it is at " + got.dump();
            return ok;
        }
        case ExpectKind::Saved: {
            detail = fmt::format("expect saved \"{}\" {} {}", st.field, st.savedType, st.value.dump());
            if (!s_.prefs) {
                detail += ": no preferences store";
                return false;
            }
            const PreferencesStore& p = *s_.prefs;
            // Has to come before the hasKey test below, which would fail the very case that
            // "absent": true asks for.
            if (st.savedType == "absent") {
                const bool absent = !p.hasKey(st.field);
                if (absent != st.value.get<bool>()) detail += absent ? ": it is absent" : ": it is there";
                return absent == st.value.get<bool>();
            }
            if (!p.hasKey(st.field)) {
                detail += ": no such key";
                return false;
            }
            json got;
            // The scenario names the getter. The fallback for a float is NaN, which numbersClose
            // refuses against any number, and for an int the lowest one, so neither is easily
            // taken for an expected value.
            if (st.savedType == "int")
                got = p.getInt(st.field, std::numeric_limits<int>::min());
            else if (st.savedType == "float")
                got = p.getFloat(st.field, std::nanf(""));
            else
                got = p.getBool(st.field, false);
            const bool ok = numbersClose(got, st.value, st.tolerance);
            if (!ok) detail += ": got " + got.dump();
            return ok;
        }
        case ExpectKind::Text: {
            detail = fmt::format("expect {} text {}", st.object, st.value.dump());
            if (!needObject()) return false;
            const Text* t = obj->getComponent<Text>();
            if (!t) {
                detail += ": it has no Text";
                return false;
            }
            // An exact comparison, spaces and case included; the tolerance plays no part.
            const bool ok = t->text == st.value.get<std::string>();
            // Goes through json for the quotes and escapes, so the text found prints in the same
            // form as the text expected.
            if (!ok) detail += ": it reads " + json(t->text).dump();
            return ok;
        }
        case ExpectKind::Fill: {
            detail = fmt::format("expect {} fill {}", st.object, st.value.dump());
            if (!needObject()) return false;
            const Image* img = obj->getComponent<Image>();
            if (!img) {
                detail += ": it has no Image";
                return false;
            }
            const bool ok = std::abs(img->fillAmount - st.value.get<double>()) <= st.tolerance;
            if (!ok) detail += fmt::format(": it is {}", img->fillAmount);
            return ok;
        }
        case ExpectKind::Interactable: {
            detail = fmt::format("expect {} interactable {}", st.object, st.value.dump());
            if (!needObject()) return false;
            const Button* b = obj->getComponent<Button>();
            if (!b) {
                detail += ": it has no Button";
                return false;
            }
            const bool ok = b->isInteractable() == st.value.get<bool>();
            if (!ok) detail += b->isInteractable() ? ": it is" : ": it is not";
            return ok;
        }
        case ExpectKind::Opacity: {
            detail = fmt::format("expect {} opacity {}", st.object, st.value.dump());
            if (!needObject()) return false;
            const float alpha = CanvasGroup::effective(*obj).alpha;
            // alpha is a float and the expected value a double: 0.3f is off from 0.3 by about
            // 1e-8, so a tolerance of 0 would fail such a check.
            const bool ok = std::abs(alpha - st.value.get<double>()) <= st.tolerance;
            if (!ok) detail += fmt::format(": it is {}", alpha);
            return ok;
        }
        case ExpectKind::Log: {
            detail = "expect a log line with \"" + st.field + "\"";
            return Log::contains(st.field);
        }
        case ExpectKind::Scene: {
            const int index = s_.loader.activeSceneIndex();
            // The index found is part of the line from the start, so a mismatch needs no added
            // reason.
            detail = fmt::format("expect scene {} running (scene {})", st.value.get<int>(), index);
            return index == st.value.get<int>();
        }
    }
    // Reached only when st.expect matches none of the cases, since each of them returns.
    return false;
}

// Returns 0 when no step failed and 1 otherwise, which App::run passes on as its own result.
int ScenarioRunner::run(Scenario scenario) {
    // Stored first, because loadScene reads the path and the level from the member.
    scenario_ = std::move(scenario);
    std::printf("scenario %s\n", scenario_.file.c_str());
    // Without its scene the steps would have nothing to act on, so none is run and the load counts
    // as the one failure.
    if (!loadScene()) {
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        std::string detail;
        bool ok = false;
        // A step can throw, for instance from a get on JSON of the wrong type. ok then keeps its
        // false, the message is added to whatever detail already holds, and the next step still
        // runs.
        try {
            ok = runStep(scenario_.steps[i], detail);
        } catch (const std::exception& e) {
            detail += std::string(": ") + e.what();
        }
        (ok ? passed_ : failed_)++;
        std::printf("%-6s %zu %s\n", ok ? "ok" : "FAILED", i + 1, detail.c_str());
    }
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    return failed_ == 0 ? 0 : 1;
}

}  // namespace bc
