#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// The expect step: reads what it checks from the expectation families (state, UI, fields, objects) and
// runs that check.
struct ScenarioExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
