#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on an object itself: active, exists, tag, world position.
struct ScenarioObjectExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
