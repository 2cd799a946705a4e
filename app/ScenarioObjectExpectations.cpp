/*
 * Checks whether an object is active, exists or has a given tag. The parsers store the expected
 * value once its JSON type is right, and the runners look the object up through ScenarioRun and
 * compare. Each runner first writes the expectation to `detail`, then adds what it found if the
 * two differ.
 */
#include "app/ScenarioObjectExpectations.h"

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// The expected value under the kind's own key, of the kind it must be: a wrong one is the file's fault.
bool parseBool(StepReader& in, ScenarioStep& st) {
    // The key comes from the step rather than being written out, which lets "active" and "exists"
    // share this parser.
    st.value = in[st.expect->key];
    if (!st.value.is_boolean()) return in.expected(st.expect->key, st.value, "true or false");
    return true;
}

bool parseString(StepReader& in, ScenarioStep& st) {
    st.value = in[st.expect->key];
    if (!st.value.is_string()) return in.expected(st.expect->key, st.value, "a string");
    return true;
}

bool runActive(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} active {}", st.object, ScenarioCheck::text(st.value));
    // A missing object fails the step whether true or false was expected, and object() replaces
    // `detail` with its reason.
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    const bool ok = st.value.is_boolean() && obj->activeInHierarchy() == st.value.boolean();
    if (!ok) detail += fmt::format(": it is {}", obj->activeInHierarchy() ? "active" : "inactive");
    return ok;
}

bool runExists(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} exists {}", st.object, ScenarioCheck::text(st.value));
    // Uses find() rather than object() because a missing object can be the right answer: null with
    // "exists" false gives false == false and passes.
    const GameObject* obj = run.find(st);
    const bool ok = st.value.is_boolean() && (obj != nullptr) == st.value.boolean();
    if (!ok) detail += obj ? ": it exists" : ": it does not";
    return ok;
}

bool runTag(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} tag {}", st.object, ScenarioCheck::text(st.value));
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    // The tag must match exactly, including case.
    const bool ok = st.value.is_string() && obj->tag() == std::string(st.value.string());
    if (!ok) detail += ": it is \"" + obj->tag() + "\"";
    return ok;
}

constexpr StepKind kKinds[] = {
    {"active", parseBool, runActive},
    {"exists", parseBool, runExists},
    {"tag", parseString, runTag},
};

}  // namespace

std::span<const StepKind> ScenarioObjectExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
