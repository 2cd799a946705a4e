#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Steps that act on objects as designers' event lists do: call an operation, set a designer value,
// activate or deactivate an object.
struct ScenarioCallSteps {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
