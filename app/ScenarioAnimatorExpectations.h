#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on an object's animator: a parameter's value and the current state of a layer. Each names
// the graph the animator plays, so that parameter, layer and state names are checked when the file is read.
struct ScenarioAnimatorExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
