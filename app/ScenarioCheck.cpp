#include "app/ScenarioCheck.h"

#include <cmath>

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

}  // namespace bc
