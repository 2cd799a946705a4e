#include "app/ScenarioCheck.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/ScenarioStep.h"

namespace bc {

using json = nlohmann::json;

bool ScenarioCheck::numbersClose(const json& a, const json& b, double tol) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) <= tol;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!numbersClose(a[i], b[i], tol)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        for (auto& [k, v] : b.items())
            if (!a.contains(k) || !numbersClose(a[k], v, tol)) return false;
        return true;
    }
    return a == b;
}

bool ScenarioCheck::compare(const json& got, const ScenarioStep& st) {
    if (st.compare == "atLeast")
        return got.is_number() && got.get<double>() >= st.value.get<double>() - st.tolerance;
    if (st.compare == "atMost")
        return got.is_number() && got.get<double>() <= st.value.get<double>() + st.tolerance;
    const bool close = numbersClose(got, st.value, st.tolerance);
    return st.compare == "notEquals" ? !close : close;
}

json ScenarioCheck::number(float f) {
    if (!std::isfinite(f)) return f;
    return std::stod(fmt::format("{}", f));
}

}  // namespace bc
