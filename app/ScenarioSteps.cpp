/*
 * Finds which step kind a JSON object names by walking tables of kinds, family by family, and
 * testing each key against the object. The one-argument find and keys() use the four fixed
 * families, while the overloads that take families let a caller search or list a set of its own.
 * Both searches share findIn.
 */
#include "app/ScenarioSteps.h"

#include "app/ScenarioCallSteps.h"
#include "app/ScenarioExpectations.h"
#include "app/ScenarioInputSteps.h"
#include "app/ScenarioTimeSteps.h"

#include <string_view>
#include <vector>

namespace bc {

namespace {

using Family = ScenarioSteps::Family;

std::span<const Family> stepFamilies() {
    // Static, because the returned span points into this array.
    static const Family families[] = {ScenarioTimeSteps::kinds(), ScenarioCallSteps::kinds(),
                                      ScenarioInputSteps::kinds(), ScenarioExpectations::kinds()};
    return families;
}

const StepKind* findIn(const JsonValue& object, std::span<const Family> families) {
    // Table order decides, not JSON order: {"frames": 2, "advance": 1} is an advance step.
    for (Family f : families)
        for (const StepKind& k : f)
            if (object.contains(k.key)) return &k;
    return nullptr;
}

}  // namespace

const StepKind* ScenarioSteps::find(const JsonValue& step) {
    return findIn(step, stepFamilies());
}

std::string ScenarioSteps::keys() {
    std::string out;
    for (Family f : stepFamilies())
        for (const StepKind& k : f)
            out += (out.empty() ? "" : ", ") + std::string(k.key);
    return out;
}

const StepKind* ScenarioSteps::find(const JsonValue& object, std::span<const Family> families) {
    return findIn(object, families);
}

std::string ScenarioSteps::quotedKeys(std::span<const Family> families) {
    std::vector<std::string_view> keys;
    for (Family f : families)
        for (const StepKind& k : f)
            keys.push_back(k.key);
    std::string out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Three keys read "a", "b" or "c"; i == 0 is tested first, so a lone key gets no
        // separator.
        out += i == 0 ? "" : i + 1 == keys.size() ? " or " : ", ";
        out += '"';
        out += keys[i];
        out += '"';
    }
    return out;
}

}  // namespace bc
