/*
 * Checks one component of an object, either a field against a comparison or the enabled flag of a
 * behaviour. Parsing settles the type, the field and the expected value, so the run functions only
 * find the live component, read it and compare. They use the type and the field without null
 * checks for that reason.
 */
#include "app/ScenarioComponentExpectations.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/data/FieldCodec.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"

namespace bc {

using json = nlohmann::json;

namespace {

bool parseField(StepReader& in, ScenarioStep& st) {
    // The condition also stores the type. The text test comes first, so the registry is asked only
    // for a name, and past this point `st.component` is not null.
    if (!in["component"].is_string() || !(st.component = in.registry().find(in.text("component")))) {
        in.fail("component", "expected a known component type that holds the field");
        return false;
    }
    if (!in["field"].is_string() || !st.component->findField(in.text("field"))) {
        in.fail("field", "unknown field on " + st.component->name);
        return false;
    }
    st.field = in.text("field");
    return in.comparison(st);
}

bool parseEnabled(StepReader& in, ScenarioStep& st) {
    if (!in.has("component")) {
        in.fail("component", "expected the component type whose enabled flag is meant");
        return false;
    }
    st.component = in.typeOf("component");
    if (!st.component) return false;
    // runEnabled casts the component to Behaviour without a check of its own and depends on this
    // test.
    if (!st.component->isBehaviour) {
        in.fail("component", st.component->name + " has no enabled flag");
        return false;
    }
    st.value = in["enabled"];
    if (!st.value.is_boolean()) in.fail("enabled", "expected true or false");
    return st.value.is_boolean();
}

bool runField(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {}.{}.{} {} {}", st.object, st.component->name, st.field, st.compare,
                         ScenarioCheck::text(st.value));
    Component* c = run.component(st, detail);
    if (!c) return false;
    // Parsing and dumping again gives compact text with sorted keys, the form in which the
    // expected value is shown. With exceptions off, unreadable text becomes a discarded value; its
    // dump is no JSON either, so compare lets it pass only for notEquals.
    const std::string got =
        json::parse(FieldCodec::fieldToJson(*c, *c->type().findField(st.field)), nullptr, false).dump();
    const bool ok = ScenarioCheck::compare(got, st);
    if (!ok) detail += ": got " + got;
    return ok;
}

bool runEnabled(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail =
        fmt::format("expect {}.{} enabled {}", st.object, st.component->name, ScenarioCheck::text(st.value));
    // A component that is not found stays null through the cast.
    const auto* b = static_cast<const Behaviour*>(run.component(st, detail));
    if (!b) return false;
    const bool ok = b->enabled() == st.value.boolean();
    if (!ok) detail += b->enabled() ? ": it is enabled" : ": it is disabled";
    return ok;
}

constexpr StepKind kKinds[] = {
    {"field", parseField, runField},
    {"enabled", parseEnabled, runEnabled},
};

}  // namespace

std::span<const StepKind> ScenarioComponentExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
