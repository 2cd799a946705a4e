#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Steps that act as a player would: pointer presses on UI elements, axes, keys and taps, the last three
// through a scripted input source seen from the next frame on.
struct ScenarioInputSteps {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
