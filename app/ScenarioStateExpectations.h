#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on the game as a whole rather than one object: the preferences store, the log, the
// scene running.
struct ScenarioStateExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
