#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on the live look of the scene (SceneLook): ambient colour, fog, sky colour, named and
// written as the SceneSettings component's fields are in scene files.
struct ScenarioLookExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
