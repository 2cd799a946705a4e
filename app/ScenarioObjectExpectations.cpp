#include "app/ScenarioObjectExpectations.h"

#include <fmt/format.h>

#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// The expected value under the kind's own key, checked when it runs.
bool parseValue(StepReader& in, ScenarioStep& st) {
    st.value = in[st.expect->key];
    return true;
}

bool runActive(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} active {}", st.object, st.value.dump());
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    const bool ok = st.value.is_boolean() && obj->activeInHierarchy() == st.value.get<bool>();
    if (!ok) detail += fmt::format(": it is {}", obj->activeInHierarchy() ? "active" : "inactive");
    return ok;
}

bool runExists(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} exists {}", st.object, st.value.dump());
    const GameObject* obj = run.find(st);
    const bool ok = st.value.is_boolean() && (obj != nullptr) == st.value.get<bool>();
    if (!ok) detail += obj ? ": it exists" : ": it does not";
    return ok;
}

bool runTag(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} tag {}", st.object, st.value.dump());
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    const bool ok = st.value.is_string() && obj->tag() == st.value.get<std::string>();
    if (!ok) detail += ": it is \"" + obj->tag() + "\"";
    return ok;
}

constexpr StepKind kKinds[] = {
    {"active", parseValue, runActive},
    {"exists", parseValue, runExists},
    {"tag", parseValue, runTag},
};

}  // namespace

std::span<const StepKind> ScenarioObjectExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
