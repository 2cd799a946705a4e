#pragma once
#include <nlohmann/json.hpp>

namespace bc {

// How expectations compare what they find with what the file expects.
struct ScenarioCheck {
    // Equal JSON values, numbers (also inside arrays and objects) within `tolerance`; an expected object
    // may name only some of the keys.
    static bool numbersClose(const nlohmann::json& got, const nlohmann::json& expected, double tolerance);
};

}  // namespace bc
