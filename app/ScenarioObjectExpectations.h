#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on an object itself: active, exists, tag.
struct ScenarioObjectExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
