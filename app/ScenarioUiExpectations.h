#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on UI elements: a Text's words, an Image's fill, a Button's interactable state, the
// opacity of the canvas groups above an element.
struct ScenarioUiExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
