#include "app/ScenarioObjectExpectations.h"

#include <fmt/format.h>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/scene/World.h"

namespace bc {

using json = nlohmann::json;

namespace {

// The expected value under the kind's own key, checked when it runs.
bool parseValue(StepReader& in, ScenarioStep& st) {
    st.value = in[st.expect->key];
    return true;
}

bool parsePosition(StepReader& in, ScenarioStep& st) {
    st.value = in["position"];
    if (!st.value.is_array() || st.value.size() != 3) {
        in.fail("position", "expected [x, y, z]");
        return false;
    }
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
    const GameObject* obj = run.world().findIncludingInactive(st.object);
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

bool runPosition(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect {} at {} within {}", st.object, st.value.dump(), st.tolerance);
    GameObject* obj = run.object(st, detail);
    if (!obj) return false;
    const glm::vec3 p = obj->transform().position();
    const json got = json::array({p.x, p.y, p.z});
    const bool ok = ScenarioCheck::numbersClose(got, st.value, st.tolerance);
    if (!ok) detail += ": it is at " + got.dump();
    return ok;
}

constexpr StepKind kKinds[] = {
    {"active", parseValue, runActive},
    {"exists", parseValue, runExists},
    {"tag", parseValue, runTag},
    {"position", parsePosition, runPosition},
};

}  // namespace

std::span<const StepKind> ScenarioObjectExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
