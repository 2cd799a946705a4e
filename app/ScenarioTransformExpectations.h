#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on where an object is: its world position, its local position and rotation (Euler
// degrees, as the data files write them), and how far it has moved since a mark.
struct ScenarioTransformExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
