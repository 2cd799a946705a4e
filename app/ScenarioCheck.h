#pragma once
#include <nlohmann/json.hpp>

namespace bc {

struct ScenarioStep;

// How expectations compare what they find with what the file expects.
struct ScenarioCheck {
    // Equal JSON values, numbers (also inside arrays and objects) within `tolerance`; an expected object
    // may name only some of the keys.
    static bool numbersClose(const nlohmann::json& got, const nlohmann::json& expected, double tolerance);
    // `got` against the step's comparison (equals, notEquals, atLeast, atMost) and value, within its
    // tolerance.
    static bool compare(const nlohmann::json& got, const ScenarioStep& st);
    // A float as JSON with the digits it was written with (0.35f reads 0.35, not 0.3499999940395355).
    static nlohmann::json number(float f);
};

}  // namespace bc
