#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on one component of an object: a designer value, read as scene files write it, and the
// enabled flag of a behaviour.
struct ScenarioComponentExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
