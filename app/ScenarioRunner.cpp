#include "app/ScenarioRunner.h"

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
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

using json = nlohmann::json;

enum class StepKind { Advance, AdvanceGame, Frames, TimeScale, Call, SetField, SetActive, Expect };
enum class ExpectKind { Field, Active, Exists, Tag, Position, Saved, Log };

struct ScenarioRunner::Step {
    StepKind kind;
    ExpectKind expect = ExpectKind::Field;
    std::string where;  // JSON path of the step, for messages
    double seconds = 0;
    long frames = 0;
    std::string object;
    const ComponentType* component = nullptr;
    const Operation* op = nullptr;
    std::string operation;
    std::string field;
    json value;  // argument, value to set, or the expected value
    double tolerance = 1e-4;
    std::string compare = "equals";  // equals, atLeast, atMost
    std::string savedType;           // int, float, bool, absent
};

ScenarioRunner::ScenarioRunner(Services services) : s_(services) {}
ScenarioRunner::~ScenarioRunner() = default;

namespace {

std::string typeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// Does a JSON argument fit the operation's one argument?
bool argumentFits(ArgKind kind, const json& v) {
    switch (kind) {
        case ArgKind::None:
            return v.is_null();
        case ArgKind::Bool:
            return v.is_boolean();
        case ArgKind::Int:
            return v.is_number_integer();
        case ArgKind::Float:
            return v.is_number();
        case ArgKind::String:
            return v.is_string() || v.is_null();
        case ArgKind::Object:
        case ArgKind::Component:
            return v.is_string() || v.is_null();
    }
    return false;
}

bool numbersClose(const json& a, const json& b, double tol) {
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

bool ScenarioRunner::load(const std::filesystem::path& file, std::vector<LoadError>& errors) {
    file_ = file.string();
    auto fail = [&](const std::string& path, std::string message) {
        errors.push_back(LoadError{file_, path, std::move(message)});
    };
    std::ifstream in(file);
    if (!in) {
        fail("", "cannot read the file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        fail("", "expected a JSON object with \"scene\" or \"level\" and \"steps\"");
        return false;
    }
    if (doc.contains("scene")) {
        if (!doc["scene"].is_string())
            fail("/scene", "expected a scene path, got " + typeName(doc["scene"]));
        else
            scenePath_ = doc["scene"].get<std::string>();
    } else if (doc.contains("level")) {
        if (!doc["level"].is_number_integer())
            fail("/level", "expected a build index, got " + typeName(doc["level"]));
        else
            level_ = doc["level"].get<int>();
    } else {
        fail("", "expected \"scene\" (a path) or \"level\" (a build index)");
    }
    if (!doc.contains("steps") || !doc["steps"].is_array()) {
        fail("/steps", "expected an array of steps");
        return false;
    }

    const json& steps = doc["steps"];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const json& j = steps[i];
        const std::string at = fmt::format("/steps/{}", i);
        if (!j.is_object()) {
            fail(at, "expected a step object, got " + typeName(j));
            continue;
        }
        auto st = std::make_unique<Step>();
        st->where = at;
        auto number = [&](const char* key, double& out) {
            if (!j[key].is_number()) {
                fail(at + "/" + key, "expected a number, got " + typeName(j[key]));
                return false;
            }
            out = j[key].get<double>();
            return true;
        };
        auto typeOf = [&](const char* key) -> const ComponentType* {
            if (!j.contains(key)) return nullptr;
            if (!j[key].is_string()) {
                fail(at + "/" + key, "expected a component type name");
                return nullptr;
            }
            const ComponentType* t = s_.registry.find(j[key].get<std::string>());
            if (!t) fail(at + "/" + key, "unknown component type \"" + j[key].get<std::string>() + "\"");
            return t;
        };
        auto objectName = [&](const json& o, const std::string& path) {
            if (!o.is_string() || o.get<std::string>().empty()) {
                fail(path, "expected an object name or path");
                return false;
            }
            st->object = o.get<std::string>();
            return true;
        };
        if (j.contains("advance")) {
            st->kind = StepKind::Advance;
            if (!number("advance", st->seconds)) continue;
        } else if (j.contains("advanceGame")) {
            st->kind = StepKind::AdvanceGame;
            if (!number("advanceGame", st->seconds)) continue;
        } else if (j.contains("frames")) {
            st->kind = StepKind::Frames;
            if (!j["frames"].is_number_integer() || j["frames"].get<long>() < 0) {
                fail(at + "/frames", "expected a whole number of frames");
                continue;
            }
            st->frames = j["frames"].get<long>();
        } else if (j.contains("timeScale")) {
            st->kind = StepKind::TimeScale;
            if (!number("timeScale", st->seconds)) continue;
        } else if (j.contains("call")) {
            st->kind = StepKind::Call;
            if (!objectName(j["call"], at + "/call")) continue;
            if (!j.contains("operation") || !j["operation"].is_string()) {
                fail(at + "/operation", "expected an operation name");
                continue;
            }
            st->operation = j["operation"].get<std::string>();
            st->value = j.value("argument", json());
            ArgKind arg = ArgKind::None;
            if (!j.contains("component")) {
                if (!EventList::isObjectOperation(st->operation, &arg)) {
                    fail(at + "/operation",
                         "unknown operation \"" + st->operation +
                             "\" on an object (name a \"component\" for component operations)");
                    continue;
                }
            } else {
                st->component = typeOf("component");
                if (!st->component) continue;
                st->op = st->component->findOperation(st->operation);
                if (!st->op) {
                    fail(at + "/operation",
                         "unknown operation \"" + st->operation + "\" on " + st->component->name);
                    continue;
                }
                arg = st->op->arg;
            }
            if (!argumentFits(arg, st->value)) {
                fail(at + "/argument",
                     fmt::format("expected {} argument, got {}", argKindName(arg), typeName(st->value)));
                continue;
            }
        } else if (j.contains("set")) {
            st->kind = StepKind::SetField;
            if (!objectName(j["set"], at + "/set")) continue;
            st->component = typeOf("component");
            if (!st->component) {
                if (!j.contains("component"))
                    fail(at + "/component", "expected the component type that holds the field");
                continue;
            }
            if (!j.contains("field") || !j["field"].is_string() ||
                !st->component->findField(j["field"].get<std::string>())) {
                fail(at + "/field", "unknown field on " + st->component->name);
                continue;
            }
            st->field = j["field"].get<std::string>();
            st->value = j.value("value", json());
        } else if (j.contains("setActive")) {
            st->kind = StepKind::SetActive;
            if (!objectName(j["setActive"], at + "/setActive")) continue;
            if (!j.contains("value") || !j["value"].is_boolean()) {
                fail(at + "/value", "expected true or false");
                continue;
            }
            st->value = j["value"];
        } else if (j.contains("expect")) {
            st->kind = StepKind::Expect;
            const json& e = j["expect"];
            const std::string ep = at + "/expect";
            if (!e.is_object()) {
                fail(ep, "expected an object");
                continue;
            }
            if (e.contains("tolerance")) {
                if (!e["tolerance"].is_number()) {
                    fail(ep + "/tolerance", "expected a number");
                    continue;
                }
                st->tolerance = e["tolerance"].get<double>();
            }
            if (e.contains("saved")) {
                st->expect = ExpectKind::Saved;
                if (!e["saved"].is_string()) {
                    fail(ep + "/saved", "expected a key");
                    continue;
                }
                st->field = e["saved"].get<std::string>();
                for (const char* t : {"int", "float", "bool", "absent"})
                    if (e.contains(t)) {
                        st->savedType = t;
                        st->value = e[t];
                    }
                if (st->savedType == "absent" && !st->value.is_boolean()) {
                    fail(ep + "/absent", "expected true or false");
                    continue;
                }
                if (st->savedType.empty()) {
                    fail(ep, "expected \"int\", \"float\", \"bool\" or \"absent\" with the saved key");
                    continue;
                }
            } else if (e.contains("log")) {
                st->expect = ExpectKind::Log;
                if (!e["log"].is_string()) {
                    fail(ep + "/log", "expected the text of a log line");
                    continue;
                }
                st->field = e["log"].get<std::string>();
            } else {
                if (!e.contains("object") || !objectName(e["object"], ep + "/object")) {
                    if (!e.contains("object")) fail(ep, "expected \"object\", \"saved\" or \"log\"");
                    continue;
                }
                if (e.contains("field")) {
                    st->expect = ExpectKind::Field;
                    const json* cj = e.contains("component") ? &e["component"] : nullptr;
                    if (!cj || !cj->is_string() ||
                        !(st->component = s_.registry.find(cj->get<std::string>()))) {
                        fail(ep + "/component", "expected a known component type that holds the field");
                        continue;
                    }
                    if (!e["field"].is_string() || !st->component->findField(e["field"].get<std::string>())) {
                        fail(ep + "/field", "unknown field on " + st->component->name);
                        continue;
                    }
                    st->field = e["field"].get<std::string>();
                    bool any = false;
                    for (const char* c : {"equals", "atLeast", "atMost"})
                        if (e.contains(c)) {
                            st->compare = c;
                            st->value = e[c];
                            any = true;
                        }
                    if (!any) {
                        fail(ep, "expected \"equals\", \"atLeast\" or \"atMost\"");
                        continue;
                    }
                    if (st->compare != "equals" && !st->value.is_number()) {
                        fail(ep + "/" + st->compare, "expected a number");
                        continue;
                    }
                } else if (e.contains("active")) {
                    st->expect = ExpectKind::Active;
                    st->value = e["active"];
                } else if (e.contains("exists")) {
                    st->expect = ExpectKind::Exists;
                    st->value = e["exists"];
                } else if (e.contains("tag")) {
                    st->expect = ExpectKind::Tag;
                    st->value = e["tag"];
                } else if (e.contains("position")) {
                    st->expect = ExpectKind::Position;
                    st->value = e["position"];
                    if (!st->value.is_array() || st->value.size() != 3) {
                        fail(ep + "/position", "expected [x, y, z]");
                        continue;
                    }
                } else {
                    fail(ep, "expected \"field\", \"active\", \"exists\", \"tag\" or \"position\"");
                    continue;
                }
            }
        } else {
            fail(at,
                 "unknown step: expected one of advance, advanceGame, frames, timeScale, call, set, "
                 "setActive, "
                 "expect");
            continue;
        }
        steps_.push_back(std::move(st));
    }
    return errors.empty();
}

bool ScenarioRunner::loadScene() {
    if (!scenePath_.empty()) {
        LoadResult r = s_.loader.loadScene(scenePath_);
        if (!r.ok()) {
            std::printf("scene %s did not load:\n%s\n", scenePath_.c_str(), describe(r.errors).c_str());
            return false;
        }
        return true;
    }
    auto op = s_.loader.loadSceneAsync(level_);
    for (int i = 0; i < 60 * 60 && !op->isDone(); ++i)
        s_.world.frame(1.f / 60.f);
    if (op->failed() || !op->isDone()) {
        std::printf("level %d did not load:\n%s\n", level_, describe(op->errors()).c_str());
        return false;
    }
    return true;
}

namespace {

Argument toArgument(World& w, ArgKind kind, const json& v) {
    switch (kind) {
        case ArgKind::None:
            return {};
        case ArgKind::Bool:
            return Argument::of(v.get<bool>());
        case ArgKind::Int:
            return Argument::of(v.get<int>());
        case ArgKind::Float:
            return Argument::of(v.get<float>());
        case ArgKind::String:
            return v.is_null() ? Argument::of(std::string()) : Argument::of(v.get<std::string>());
        case ArgKind::Object:
            return Argument::object(v.is_null() ? nullptr : w.findIncludingInactive(v.get<std::string>()));
        case ArgKind::Component:
            return Argument::component(nullptr);
    }
    return {};
}

}  // namespace

bool ScenarioRunner::runStep(const Step& st, std::string& detail) {
    World& w = s_.world;
    GameObject* obj = st.object.empty() ? nullptr : w.findIncludingInactive(st.object);
    auto needObject = [&]() {
        if (!obj) detail = "no object \"" + st.object + "\"";
        return obj != nullptr;
    };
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
            const double until = w.time().time() + st.seconds - 1e-9;
            for (long n = 0; w.time().time() < until; ++n) {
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
                obj->setActive(st.value.get<bool>());
                return true;
            }
            Component* c = needComponent();
            if (!c) return false;
            Argument a = toArgument(w, st.op->arg, st.value);
            if (st.op->arg == ArgKind::Component && st.value.is_string()) {
                GameObject* target = w.findIncludingInactive(st.value.get<std::string>());
                a = Argument::component(target && st.op->argType ? target->getComponent(*st.op->argType)
                                                                 : nullptr);
            }
            st.op->invoke(*c, *st.op, a);
            return true;
        }
        case StepKind::SetField: {
            detail =
                fmt::format("set {}.{}.{} = {}", st.object, st.component->name, st.field, st.value.dump());
            Component* c = needComponent();
            if (!c) return false;
            std::string err;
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
        case StepKind::Expect:
            break;
    }

    switch (st.expect) {
        case ExpectKind::Field: {
            detail = fmt::format("expect {}.{}.{} {} {}", st.object, st.component->name, st.field, st.compare,
                                 st.value.dump());
            Component* c = needComponent();
            if (!c) return false;
            const json got =
                json::parse(FieldCodec::fieldToJson(*c, *c->type().findField(st.field)), nullptr, false);
            bool ok;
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
            const bool ok = st.value.is_boolean() && obj->activeInHierarchy() == st.value.get<bool>();
            if (!ok) detail += fmt::format(": it is {}", obj->activeInHierarchy() ? "active" : "inactive");
            return ok;
        }
        case ExpectKind::Exists: {
            detail = fmt::format("expect {} exists {}", st.object, st.value.dump());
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
        case ExpectKind::Log: {
            detail = "expect a log line with \"" + st.field + "\"";
            return Log::contains(st.field);
        }
    }
    return false;
}

int ScenarioRunner::run() {
    std::printf("scenario %s\n", file_.c_str());
    if (!loadScene()) {
        std::printf("0 passed, 1 failed\n");
        return 1;
    }
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        std::string detail;
        bool ok = false;
        try {
            ok = runStep(*steps_[i], detail);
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
