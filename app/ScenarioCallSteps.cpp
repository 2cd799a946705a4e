/*
 * Lets a scenario call an operation on an object or component, write a component's field, and
 * switch an object on or off. Each step kind pairs a parse function, which checks names and
 * arguments and fills the step, with a run function that finds the live target and acts on it. The
 * run functions use `st.component`, `st.op` and field lookups on the strength of those checks, so
 * a parse rule cannot be loosened without changing its run function too. A call without a
 * component is aimed at the object itself.
 */
#include "app/ScenarioCallSteps.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/data/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/EventList.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Does a JSON value fit an argument of that kind?
bool argumentFits(ArgKind kind, const JsonValue& v) {
    // Null fits the text, object and component kinds as well as None, while booleans and numbers
    // have to be given. Float takes any number, Int only an integer: 1.5 does not fit Int.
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
    // Without a component the operation is one of the object's own. `st.component` and `st.op` are
    // then left unset, which is how parseCall and runCall tell the two cases apart.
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

// "arguments": one JSON value per argument of the operation, each of its kind.
bool argumentsFit(StepReader& in, const Operation& op, const JsonValue& args) {
    // The count has to be right before the loop below, which indexes `op.params` by the position
    // in `args`.
    if (!args.is_array() || args.size() != op.arity()) {
        in.fail("arguments", fmt::format("\"{}\" takes {}: expected an array of {}", op.name,
                                         argumentsText(op), op.arity()));
        return false;
    }
    // The loop goes on after a misfit so that each bad argument gets its own fault, under a path
    // such as `arguments/1` for the second one.
    bool ok = true;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!argumentFits(op.params[i], args[i])) {
            in.expected(fmt::format("arguments/{}", i), args[i],
                        fmt::format("{} argument", argKindName(op.params[i])));
            ok = false;
        }
    return ok;
}

// The one "argument" (or none) of an operation or of the object's own SetActive.
bool argumentFitsOne(StepReader& in, const ScenarioStep& st, ArgKind arg) {
    // Several parameters cannot be checked against the single kind in `arg`, so the step is sent
    // to the list form. An object's own operation has no `st.op` and skips this test.
    if (st.op && st.op->arity() > 1) {
        in.fail("operation", "\"" + st.operation + "\" takes " + argumentsText(*st.op) +
                                 ": give them as \"arguments\": [...]");
        return false;
    }
    if (argumentFits(arg, st.value)) return true;
    return in.expected("argument", st.value, fmt::format("{} argument", argKindName(arg)));
}

bool parseCall(StepReader& in, ScenarioStep& st) {
    if (!in.objectName("call", st)) return false;
    if (!in.has("operation") || !in["operation"].is_string()) {
        in.fail("operation", "expected an operation name");
        return false;
    }
    st.operation = in.text("operation");
    const bool several = in.has("arguments");
    // The two keys exclude each other because `st.value` has room for one of them.
    if (several && in.has("argument")) {
        in.fail("expected \"argument\" (one) or \"arguments\" (a list), not both");
        return false;
    }
    // From here on an array in `st.value` stands for a list of arguments. A single argument cannot
    // be mistaken for one, since argumentFits accepts an array for no kind.
    st.value = in[several ? "arguments" : "argument"];
    ArgKind arg = ArgKind::None;
    // Fills `st.op` and `arg`, so it has to come before the argument checks.
    if (!findOperation(in, st, arg)) return false;
    if (!several) return argumentFitsOne(in, st, arg);
    // `st.op` is null here only for an operation of the object itself, which has no parameter list
    // to check against.
    if (st.op) return argumentsFit(in, *st.op, st.value);
    in.fail("arguments", "the object's own operations take one \"argument\"");
    return false;
}

bool parseSet(StepReader& in, ScenarioStep& st) {
    if (!in.objectName("set", st)) return false;
    st.component = in.typeOf("component");
    if (!st.component) {
        // A missing key gets its message here; when the key is present but gives no type, this
        // function adds nothing.
        if (!in.has("component")) in.fail("component", "expected the component type that holds the field");
        return false;
    }
    if (!in["field"].is_string() || !st.component->findField(in.text("field"))) {
        in.fail("field", "unknown field on " + st.component->name);
        return false;
    }
    st.field = in.text("field");
    // The value is not matched with the field's type here. If setFieldFromJson refuses it, the
    // step fails when it runs.
    st.value = in["value"];
    return true;
}

bool parseSetActive(StepReader& in, ScenarioStep& st) {
    if (!in.objectName("setActive", st)) return false;
    // runSetActive reads the value as a boolean without testing it, so other kinds have to stop
    // here.
    if (!in["value"].is_boolean()) {
        in.fail("value", "expected true or false");
        return false;
    }
    st.value = in["value"];
    return true;
}

// One argument from its JSON; objects and components are named by path.
Argument toArgument(World& w, ArgKind kind, const ComponentType* type, const JsonValue& v) {
    // Reads `v` without checking its kind: argumentFits has matched the two when the file was
    // read.
    switch (kind) {
        case ArgKind::None:
            return {};
        case ArgKind::Bool:
            return Argument::of(v.boolean());
        case ArgKind::Int:
            return Argument::of(static_cast<int>(v.integer()));
        case ArgKind::Float:
            return Argument::of(v.number_float());
        case ArgKind::String:
            return v.is_null() ? Argument::none() : Argument::of(std::string(v.string()));  // null: no text
        case ArgKind::Object:
            // The path is looked up when the step runs, not when the file is read, and inactive
            // objects are found too.
            return Argument::object(v.is_null() ? nullptr : w.findIncludingInactive(std::string(v.string())));
        case ArgKind::Component: {
            GameObject* target = v.is_string() ? w.findIncludingInactive(std::string(v.string())) : nullptr;
            // A null path, a path that finds no object and a parameter without a component type
            // all give a null component.
            return Argument::component(target && type ? target->getComponent(*type) : nullptr);
        }
    }
    return {};
}

// Calls the operation with the step's "argument" (a single value or none), or with each of its
// "arguments" (an array: no single argument is one).
void invoke(World& w, Component& c, const Operation& op, const JsonValue& value) {
    if (!value.is_array()) {
        op.invoke(c, op, toArgument(w, op.arg, op.argType, value));
        return;
    }
    // Values, kinds and types go together by index; argumentsFit has already made sure that there
    // are as many values as parameters.
    std::vector<Argument> args;
    for (std::size_t i = 0; i < value.size(); ++i)
        args.push_back(toArgument(w, op.params[i], op.paramTypes[i], value[i]));
    op.invokeArgs(c, op, args);
}

// The arguments as the call's message shows them: "(3)", "(\"hi\", 0.5)".
std::string argumentsShown(const JsonValue& value) {
    if (!value.is_array()) return value.is_null() ? "" : ScenarioCheck::text(value);
    std::string out;
    // An empty `out` marks the first argument, which takes no comma before it: [1, 2] reads `1,
    // 2`.
    for (const JsonValue& v : value.elements())
        out += (out.empty() ? "" : ", ") + ScenarioCheck::text(v);
    return out;
}

bool runCall(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("call {}{}{}({})", st.object, st.component ? "." + st.component->name : "",
                         "." + st.operation, argumentsShown(st.value));
    // Without a component the step is run as setActive on the object, and it succeeds whenever the
    // object is found.
    if (!st.component) {
        GameObject* obj = run.object(st, detail);
        if (obj) obj->setActive(st.value.boolean());
        return obj != nullptr;
    }
    Component* c = run.component(st, detail);
    if (!c) return false;
    // `st.op` is set whenever `st.component` is, because findOperation rejects a component step
    // whose operation is unknown.
    invoke(run.world(), *c, *st.op, st.value);
    return true;
}

bool runSet(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("set {}.{}.{} = {}", st.object, st.component->name, st.field,
                         ScenarioCheck::text(st.value));
    Component* c = run.component(st, detail);
    if (!c) return false;
    std::string err;
    // parseSet has made sure that the step's type has this field, hence the dereference. The value
    // travels as JSON text, and a refusal comes back in `err`.
    if (!FieldCodec::setFieldFromJson(*c, *c->type().findField(st.field), st.value.dump(), &err)) {
        detail += ": " + err;
        return false;
    }
    return true;
}

bool runSetActive(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("set {} active {}", st.object, st.value.boolean());
    GameObject* obj = run.object(st, detail);
    // Finding the object is the one condition for success; setting a state the object already has
    // passes as well.
    if (obj) obj->setActive(st.value.boolean());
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
