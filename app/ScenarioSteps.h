#pragma once
#include <nlohmann/json.hpp>

#include "app/StepKind.h"

namespace bc {

// Every kind of scenario step, family by family: time, calls, input, expectations.
struct ScenarioSteps {
    // The kind of the step object: the first, in that order, whose key it holds; null for none.
    static const StepKind* find(const nlohmann::json& step);
};

}  // namespace bc
