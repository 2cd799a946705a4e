#pragma once
#include <span>
#include <string>

#include "app/StepKind.h"
#include "platform/data/JsonValue.h"

namespace bc {

// Every kind of scenario step, family by family: time, calls, input, expectations.
struct ScenarioSteps {
    using Family = std::span<const StepKind>;

    // The kind of the step object: the first, in that order, whose key it holds; null for none.
    static const StepKind* find(const JsonValue& step);
    // The step keys, for the message about an unknown step: "advance, advanceGame, ... expect".
    static std::string keys();

    // The first kind of the families, in order, whose key the JSON object holds; null for none.
    static const StepKind* find(const JsonValue& object, std::span<const Family> families);
    // Their keys quoted, as a message lists them: "\"saved\", \"scene\" or \"log\"".
    static std::string quotedKeys(std::span<const Family> families);
};

}  // namespace bc
