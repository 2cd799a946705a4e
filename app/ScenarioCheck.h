#pragma once
#include <string>
#include <string_view>

#include "platform/data/JsonValue.h"

namespace bc {

struct ScenarioStep;

// How expectations compare what they find with what the file expects, and how a value is shown.
struct ScenarioCheck {
    // Equal JSON values, numbers (also inside arrays and objects) within `tolerance`; an expected object
    // may name only some of the keys.
    static bool numbersClose(const JsonValue& got, const JsonValue& expected, double tolerance);
    // `got` (compact JSON text, as the run found it) against the step's comparison (equals, notEquals,
    // atLeast, atMost) and value, within its tolerance. Text that is no JSON equals nothing.
    static bool compare(std::string_view got, const ScenarioStep& st);
    // numbersClose for `got` as compact JSON text; text that is no JSON is close to nothing.
    static bool close(std::string_view got, const JsonValue& expected, double tolerance);
    // A value as the run's messages show it: compact, object keys in order of name.
    static std::string text(const JsonValue& value);
    // A float with the digits it was written with (0.35f reads 0.35, not 0.3499999940395355).
    static double number(float f);
};

}  // namespace bc
