#pragma once
#include <span>

#include "app/StepKind.h"

namespace bc {

// Expectations on an object's sound: whether its audio sources (or the one with a given clip) play.
struct ScenarioAudioExpectations {
    static std::span<const StepKind> kinds();
};

}  // namespace bc
