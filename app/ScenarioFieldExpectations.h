#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on a component's designer values, read as scene files write them.
struct ScenarioFieldExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
