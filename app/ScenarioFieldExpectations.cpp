/*
 * Compares a field of a component with an expected value, for equality or as a lower or upper
 * bound. Parsing stores the type, the field name, the comparison's name and its value in the step;
 * the run function reads the live field as JSON and picks the test by that name.
 */
#include "app/ScenarioFieldExpectations.h"

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/data/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace bc {

using json = nlohmann::json;

namespace {

bool parseComparison(StepReader& in, ScenarioStep& st) {
    bool any = false;
    // The last key found decides: with both "equals" and "atMost" present, the step compares with
    // atMost.
    for (const char* c : {"equals", "atLeast", "atMost"})
        if (in.has(c)) {
            st.compare = c;
            st.value = in[c];
            any = true;
        }
    if (!any) {
        in.fail("expected \"equals\", \"atLeast\" or \"atMost\"");
        return false;
    }
    // The two bounds are computed as doubles when the step runs, so they need a number; equality
    // takes any JSON value.
    if (st.compare != "equals" && !st.value.is_number()) {
        in.fail(st.compare, "expected a number");
        return false;
    }
    return true;
}

bool parseField(StepReader& in, ScenarioStep& st) {
    const json* cj = in.has("component") ? &in["component"] : nullptr;
    // Each test guards the next one: the key exists, it is text, and the registry knows the type,
    // which is stored on the way.
    if (!cj || !cj->is_string() || !(st.component = in.registry().find(cj->get<std::string>()))) {
        in.fail("component", "expected a known component type that holds the field");
        return false;
    }
    if (!in["field"].is_string() || !st.component->findField(in["field"].get<std::string>())) {
        in.fail("field", "unknown field on " + st.component->name);
        return false;
    }
    st.field = in["field"].get<std::string>();
    return parseComparison(in, st);
}

bool runField(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {}.{}.{} {} {}", st.object, st.component->name, st.field, st.compare,
                         st.value.dump());
    Component* c = run.component(st, detail);
    if (!c) return false;
    // With exceptions off, unreadable text becomes a discarded value, which is no number and so
    // fails both bounds.
    const json got = json::parse(FieldCodec::fieldToJson(*c, *c->type().findField(st.field)), nullptr, false);
    bool ok;
    // The tolerance widens both bounds: with 10 and a tolerance of 0.5, atLeast accepts 9.5 and
    // atMost accepts 10.5.
    if (st.compare == "atLeast")
        ok = got.is_number() && got.get<double>() >= st.value.get<double>() - st.tolerance;
    else if (st.compare == "atMost")
        ok = got.is_number() && got.get<double>() <= st.value.get<double>() + st.tolerance;
    else
        ok = ScenarioCheck::numbersClose(got, st.value, st.tolerance);
    if (!ok) detail += ": got " + got.dump();
    return ok;
}

constexpr StepKind kKinds[] = {
    {"field", parseField, runField},
};

}  // namespace

std::span<const StepKind> ScenarioFieldExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
