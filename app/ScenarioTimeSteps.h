#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Steps that move time on (advance, advanceGame, frames, timeScale) or mark a point of it (mark).
struct ScenarioTimeSteps {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
