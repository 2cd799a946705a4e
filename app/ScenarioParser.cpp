#include "app/ScenarioParser.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/EventList.h"

namespace bc {

using json = nlohmann::json;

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

}  // namespace

bool ScenarioParser::parse(const std::filesystem::path& file, const TypeRegistry& registry, Scenario& out,
                           std::vector<LoadError>& errors) {
    out = Scenario{};
    out.file = file.string();
    auto fail = [&](const std::string& path, std::string message) {
        errors.push_back(LoadError{out.file, path, std::move(message)});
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
            out.scenePath = doc["scene"].get<std::string>();
    } else if (doc.contains("level")) {
        if (!doc["level"].is_number_integer())
            fail("/level", "expected a build index, got " + typeName(doc["level"]));
        else
            out.level = doc["level"].get<int>();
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
        auto st = std::make_unique<ScenarioStep>();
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
            const ComponentType* t = registry.find(j[key].get<std::string>());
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
                if (st->op->arity() > 1) {
                    fail(at + "/operation", "\"" + st->operation + "\" takes " + argumentsText(*st->op) +
                                                ": a call step passes one at most");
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
        } else if (j.contains("press") || j.contains("release") || j.contains("click")) {
            const char* key = j.contains("press") ? "press" : j.contains("release") ? "release" : "click";
            st->kind = j.contains("press")     ? StepKind::Press
                       : j.contains("release") ? StepKind::Release
                                               : StepKind::Click;
            if (!objectName(j[key], at + "/" + key)) continue;
        } else if (j.contains("axis")) {
            st->kind = StepKind::Axis;
            if (!j["axis"].is_string() || j["axis"].get<std::string>().empty()) {
                fail(at + "/axis", "expected an axis name");
                continue;
            }
            st->field = j["axis"].get<std::string>();
            st->value = j.value("value", json());
            if (!st->value.is_number() && !st->value.is_null()) {
                fail(at + "/value", "expected a number from -1 to 1, or null to let the axis go");
                continue;
            }
        } else if (j.contains("keyDown") || j.contains("keyUp") || j.contains("key")) {
            const char* k = j.contains("keyDown") ? "keyDown" : j.contains("keyUp") ? "keyUp" : "key";
            st->kind = j.contains("keyDown") ? StepKind::KeyDown
                       : j.contains("keyUp") ? StepKind::KeyUp
                                             : StepKind::Key;
            const auto code = j[k].is_string() ? keyFromName(j[k].get<std::string>()) : std::nullopt;
            if (!code) {
                fail(at + "/" + k, "expected a key name (\"Escape\", \"K\", \"Space\", ...)");
                continue;
            }
            st->key = *code;
            st->field = j[k].get<std::string>();
        } else if (j.contains("tap")) {
            st->kind = StepKind::Tap;
            st->value = j["tap"];
            if (!st->value.is_array() || st->value.size() != 2 || !st->value[0].is_number() ||
                !st->value[1].is_number()) {
                fail(at + "/tap", "expected a screen point [x, y] in pixels from the lower left");
                continue;
            }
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
            } else if (e.contains("scene")) {
                st->expect = ExpectKind::Scene;
                if (!e["scene"].is_number_integer()) {
                    fail(ep + "/scene", "expected the build index of the scene that should be running");
                    continue;
                }
                st->value = e["scene"];
            } else if (e.contains("log")) {
                st->expect = ExpectKind::Log;
                if (!e["log"].is_string()) {
                    fail(ep + "/log", "expected the text of a log line");
                    continue;
                }
                st->field = e["log"].get<std::string>();
            } else {
                if (!e.contains("object") || !objectName(e["object"], ep + "/object")) {
                    if (!e.contains("object"))
                        fail(ep, "expected \"object\", \"saved\", \"scene\" or \"log\"");
                    continue;
                }
                if (e.contains("text") || e.contains("fill") || e.contains("interactable") ||
                    e.contains("opacity")) {
                    const char* k = e.contains("text")           ? "text"
                                    : e.contains("fill")         ? "fill"
                                    : e.contains("interactable") ? "interactable"
                                                                 : "opacity";
                    st->expect = e.contains("text")           ? ExpectKind::Text
                                 : e.contains("fill")         ? ExpectKind::Fill
                                 : e.contains("interactable") ? ExpectKind::Interactable
                                                              : ExpectKind::Opacity;
                    st->value = e[k];
                    const bool fits = st->expect == ExpectKind::Text           ? st->value.is_string()
                                      : st->expect == ExpectKind::Interactable ? st->value.is_boolean()
                                                                               : st->value.is_number();
                    if (!fits) {
                        fail(ep + "/" + k, st->expect == ExpectKind::Text           ? "expected a string"
                                           : st->expect == ExpectKind::Interactable ? "expected true or false"
                                                                                    : "expected a number");
                        continue;
                    }
                } else if (e.contains("field")) {
                    st->expect = ExpectKind::Field;
                    const json* cj = e.contains("component") ? &e["component"] : nullptr;
                    if (!cj || !cj->is_string() || !(st->component = registry.find(cj->get<std::string>()))) {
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
                    fail(ep,
                         "expected \"field\", \"active\", \"exists\", \"tag\", \"position\", \"text\", "
                         "\"fill\", "
                         "\"interactable\" or \"opacity\"");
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
        out.steps.push_back(std::move(*st));
    }
    return errors.empty();
}

}  // namespace bc
