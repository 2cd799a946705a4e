#include "app/ScenarioCallSteps.h"

#include <fmt/format.h>

#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/data/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/EventList.h"
#include "platform/scene/World.h"

namespace bc {

using json = nlohmann::json;

namespace {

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
        case ArgKind::Object:
        case ArgKind::Component:
            return v.is_string() || v.is_null();
    }
    return false;
}

// The operation the step names and the kind of its argument; false (with a fault) when there is none.
bool findOperation(StepReader& in, ScenarioStep& st, ArgKind& arg) {
    if (!in.has("component")) {
        if (EventList::isObjectOperation(st.operation, &arg)) return true;
        in.fail("operation", "unknown operation \"" + st.operation +
                                 "\" on an object (name a \"component\" for component operations)");
        return false;
    }
    st.component = in.typeOf("component");
    if (!st.component) return false;
    st.op = st.component->findOperation(st.operation);
    if (!st.op) {
        in.fail("operation", "unknown operation \"" + st.operation + "\" on " + st.component->name);
        return false;
    }
    arg = st.op->arg;
    return true;
}

bool parseCall(StepReader& in, ScenarioStep& st) {
    if (!in.objectName("call", st)) return false;
    if (!in.has("operation") || !in["operation"].is_string()) {
        in.fail("operation", "expected an operation name");
        return false;
    }
    st.operation = in["operation"].get<std::string>();
    st.value = in.node().value("argument", json());
    ArgKind arg = ArgKind::None;
    if (!findOperation(in, st, arg)) return false;
    if (!argumentFits(arg, st.value)) {
        in.fail("argument", fmt::format("expected {} argument, got {}", argKindName(arg),
                                        StepReader::typeName(st.value)));
        return false;
    }
    return true;
}

bool parseSet(StepReader& in, ScenarioStep& st) {
    if (!in.objectName("set", st)) return false;
    st.component = in.typeOf("component");
    if (!st.component) {
        if (!in.has("component")) in.fail("component", "expected the component type that holds the field");
        return false;
    }
    if (!in.has("field") || !in["field"].is_string() ||
        !st.component->findField(in["field"].get<std::string>())) {
        in.fail("field", "unknown field on " + st.component->name);
        return false;
    }
    st.field = in["field"].get<std::string>();
    st.value = in.node().value("value", json());
    return true;
}

bool parseSetActive(StepReader& in, ScenarioStep& st) {
    if (!in.objectName("setActive", st)) return false;
    if (!in.has("value") || !in["value"].is_boolean()) {
        in.fail("value", "expected true or false");
        return false;
    }
    st.value = in["value"];
    return true;
}

// The operation's one argument from its JSON; objects and components are named by path.
Argument toArgument(World& w, const Operation& op, const json& v) {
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
            return Argument::object(v.is_null() ? nullptr : w.findIncludingInactive(v.get<std::string>()));
        case ArgKind::Component: {
            GameObject* target = v.is_string() ? w.findIncludingInactive(v.get<std::string>()) : nullptr;
            return Argument::component(target && op.argType ? target->getComponent(*op.argType) : nullptr);
        }
    }
    return {};
}

bool runCall(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("call {}{}{}({})", st.object, st.component ? "." + st.component->name : "",
                         "." + st.operation, st.value.is_null() ? "" : st.value.dump());
    if (!st.component) {
        GameObject* obj = run.object(st, detail);
        if (obj) obj->setActive(st.value.get<bool>());
        return obj != nullptr;
    }
    Component* c = run.component(st, detail);
    if (!c) return false;
    st.op->invoke(*c, *st.op, toArgument(run.world(), *st.op, st.value));
    return true;
}

bool runSet(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("set {}.{}.{} = {}", st.object, st.component->name, st.field, st.value.dump());
    Component* c = run.component(st, detail);
    if (!c) return false;
    std::string err;
    if (!FieldCodec::setFieldFromJson(*c, *c->type().findField(st.field), st.value.dump(), &err)) {
        detail += ": " + err;
        return false;
    }
    return true;
}

bool runSetActive(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("set {} active {}", st.object, st.value.get<bool>());
    GameObject* obj = run.object(st, detail);
    if (obj) obj->setActive(st.value.get<bool>());
    return obj != nullptr;
}

constexpr StepKind kKinds[] = {
    {"call", parseCall, runCall},
    {"set", parseSet, runSet},
    {"setActive", parseSetActive, runSetActive},
};

}  // namespace

std::span<const StepKind> ScenarioCallSteps::kinds() {
    return kKinds;
}

}  // namespace bc
