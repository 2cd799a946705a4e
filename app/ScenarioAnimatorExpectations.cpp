/*
 * Lets a scenario step check an animator: either the value of one parameter or the state a layer
 * is in. Each check is a parse and a run function paired in the table at the end. Parse looks
 * names up in the animator graph, refuses unknown ones, and stores the graph, index and name in
 * the step; run uses these to query the live animator. Run must therefore get a step that its own
 * parse accepted.
 */
#include "app/ScenarioAnimatorExpectations.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/scene/GameObject.h"

namespace bc {

using json = nlohmann::json;
using ParamType = AnimatorParameterType;

namespace {

const char* typeWord(ParamType t) {
    switch (t) {
        case ParamType::Bool:
            return "bool";
        case ParamType::Int:
            return "int";
        case ParamType::Float:
            return "float";
        case ParamType::Trigger:
            return "trigger";
    }
    return "?";
}

// Does the expected value fit the parameter's type (bools and triggers: true or false, equal or not)?
bool valueFits(ParamType t, const ScenarioStep& st) {
    if (t == ParamType::Bool || t == ParamType::Trigger)
        return st.value.is_boolean() && (st.compare == "equals" || st.compare == "notEquals");
    return t == ParamType::Int ? st.value.is_number_integer() : st.value.is_number();
}

bool parseParameter(StepReader& in, ScenarioStep& st) {
    if (!(st.graph = in.graph("animator"))) return false;
    const JsonValue& name = in["parameter"];
    // A name that is not a string skips the loop, so it ends in the same failure as an unknown
    // one. This needs st.parameter to be negative on entry.
    for (std::size_t i = 0; name.is_string() && i < st.graph->parameters.size(); ++i)
        if (st.graph->parameters[i].name == name.string()) st.parameter = static_cast<int>(i);
    if (st.parameter < 0) {
        in.fail("parameter",
                fmt::format("unknown parameter {} in {}", ScenarioCheck::text(name), st.graph->file));
        return false;
    }
    st.field = std::string(name.string());
    if (!in.comparison(st)) return false;
    const ParamType type = st.graph->parameters[static_cast<std::size_t>(st.parameter)].type;
    if (valueFits(type, st)) return true;
    // The failure is filed under the comparison's own key. An int parameter Lives compared with
    // 1.5 gives "Lives is an int: expected a whole number".
    in.fail(
        st.compare,
        fmt::format("{} is {} {}: expected {}", st.field, type == ParamType::Int ? "an" : "a", typeWord(type),
                    type == ParamType::Int     ? "a whole number"
                    : type == ParamType::Float ? "a number"
                                               : "\"equals\" or \"notEquals\" true or false"));
    return false;
}

bool parseState(StepReader& in, ScenarioStep& st) {
    if (!(st.graph = in.graph("animator"))) return false;
    // The layer is optional: without it st.layer keeps the value it came in with, and that value
    // indexes the layers below. A layer that is not a string becomes -1 and fails like an unknown
    // name.
    if (in.has("layer")) {
        st.layer = in["layer"].is_string() ? st.graph->findLayer(in.text("layer")) : -1;
        if (st.layer < 0) {
            in.fail("layer",
                    fmt::format("unknown layer {} in {}", ScenarioCheck::text(in["layer"]), st.graph->file));
            return false;
        }
    }
    const auto& layer = st.graph->layers[static_cast<std::size_t>(st.layer)];
    const JsonValue& name = in["state"];
    for (const auto& state : layer.states)
        if (name.is_string() && state.name == name.string()) st.field = state.name;
    if (st.field.empty())
        in.fail("state", fmt::format("unknown state {} on layer {} of {}", ScenarioCheck::text(name),
                                     layer.name, st.graph->file));
    return !st.field.empty();
}

// The object's animator, playing the graph the step names; null with `detail` saying what is not so.
const Animator* animatorOf(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    const GameObject* obj = run.object(st, detail);
    if (!obj) return nullptr;
    const Animator* a = obj->getComponent<Animator>();
    // Graphs are matched by their file, not by pointer. The match matters because the step's
    // indices and parameter ids come from its own graph and could mean something else in another.
    const AnimatorGraph* g = a ? a->boundGraph() : nullptr;
    if (!a)
        detail += ": it has no Animator";
    else if (!g)
        detail += ": its animator plays no graph";
    else if (g->file != st.graph->file)
        detail += ": its animator plays " + g->file;
    return g && g->file == st.graph->file ? a : nullptr;
}

json parameterValue(const Animator& a, const AnimatorGraph::Parameter& p) {
    switch (p.type) {
        case ParamType::Int:
            return a.getInteger(p.id);
        case ParamType::Float:
            return ScenarioCheck::number(a.getFloat(p.id));
        // Bools and triggers both read through getBool, so a trigger is compared as true or false.
        default:
            return a.getBool(p.id);
    }
}

bool runParameter(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} parameter {} {} {}", st.object, st.field, st.compare,
                         ScenarioCheck::text(st.value));
    const Animator* a = animatorOf(run, st, detail);
    if (!a) return false;
    // The value is compared in its JSON text form, so true becomes "true" and 3 becomes "3"; the
    // same text goes into the failure message.
    const std::string got =
        parameterValue(*a, st.graph->parameters[static_cast<std::size_t>(st.parameter)]).dump();
    const bool ok = ScenarioCheck::compare(got, st);
    if (!ok) detail += ": it is " + got;
    return ok;
}

bool runState(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    const auto& layer = st.graph->layers[static_cast<std::size_t>(st.layer)];
    detail = fmt::format("expect {} in state {} on layer {}", st.object, st.field, layer.name);
    const Animator* a = animatorOf(run, st, detail);
    if (!a) return false;
    const StateInfo now = a->currentState(st.layer);
    // Only the current state decides. If Run is expected while Idle is current and moving to Run,
    // the step fails with "it is in Idle, going to Run".
    const bool ok = now.name == st.field;
    if (!ok) detail += fmt::format(": it is in {}", now.valid() ? std::string(now.name) : "no state");
    if (!ok && a->isInTransition(st.layer))
        detail += fmt::format(", going to {}", a->nextState(st.layer).name);
    return ok;
}

constexpr StepKind kKinds[] = {
    {"parameter", parseParameter, runParameter},
    {"state", parseState, runState},
};

}  // namespace

std::span<const StepKind> ScenarioAnimatorExpectations::kinds() {
    // The table has static storage, so the span stays valid after the call.
    return kKinds;
}

}  // namespace bc
