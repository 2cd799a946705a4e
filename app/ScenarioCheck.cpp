/*
 * Compares what a run finds with what a scenario expects, and turns values into message text.
 * Found values arrive as JSON text, are parsed, and for equality go to numbersClose, which walks
 * both values side by side. Nothing is kept between calls.
 */
#include "app/ScenarioCheck.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioStep.h"
#include "platform/data/JsonDocument.h"

namespace bc {

namespace {

using json = nlohmann::json;

// Equal values of a kind that numbersClose does not look into: null, booleans, strings.
bool sameScalar(const JsonValue& a, const JsonValue& b) {
    // Kinds must match first, so null equals neither false nor an empty string.
    if (a.type() != b.type()) return false;
    if (a.is_boolean()) return a.boolean() == b.boolean();
    if (a.is_string()) return a.string() == b.string();
    // Of two values of one kind only null is left: pairs of numbers, arrays or objects are settled
    // in numbersClose.
    return a.is_null();
}

// The value as nlohmann-json holds it, for the text the run's messages have always shown.
json toJson(const JsonValue& v) {
    switch (v.type()) {
        case JsonValue::Type::Null:
            return nullptr;
        case JsonValue::Type::Bool:
            return v.boolean();
        case JsonValue::Type::Integer:
            return v.integer();
        case JsonValue::Type::Float:
            return v.number();
        case JsonValue::Type::String:
            return std::string(v.string());
        case JsonValue::Type::Array: {
            json out = json::array();
            for (const JsonValue& e : v.elements())
                out.push_back(toJson(e));
            return out;
        }
        case JsonValue::Type::Object: {
            json out = json::object();
            // An nlohmann object sorts its keys, so the text does not depend on the order of the
            // members.
            for (const auto& m : v.members())
                out[std::string(m.key)] = toJson(m.value);
            return out;
        }
    }
    return nullptr;
}

}  // namespace

bool ScenarioCheck::numbersClose(const JsonValue& a, const JsonValue& b, double tol) {
    // The limit itself counts as close: 10 and 10.5 match with a tolerance of 0.5.
    if (a.is_number() && b.is_number()) return std::abs(a.number() - b.number()) <= tol;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!numbersClose(a[i], b[i], tol)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // Only the expected keys are visited. A found {x: 1, y: 2} matches an expected {x: 1} but
        // not the reverse, so the two arguments cannot be swapped.
        for (const auto& [k, v] : b.members()) {
            const JsonValue* got = a.find(k);
            if (!got || !numbersClose(*got, v, tol)) return false;
        }
        return true;
    }
    return sameScalar(a, b);
}

bool ScenarioCheck::compare(std::string_view gotText, const ScenarioStep& st) {
    std::vector<LoadError> errors;
    const auto doc = JsonDocument::parse(gotText, "", errors);
    // Text that does not parse fails each comparison except notEquals.
    if (!doc) return st.compare == "notEquals";
    const JsonValue& got = doc->root();
    // The tolerance widens the bound: at least 5 with a tolerance of 0.1 accepts 4.95. A found
    // value that is no number fails.
    if (st.compare == "atLeast") return got.is_number() && got.number() >= st.value.number() - st.tolerance;
    if (st.compare == "atMost") return got.is_number() && got.number() <= st.value.number() + st.tolerance;
    const bool close = numbersClose(got, st.value, st.tolerance);
    return st.compare == "notEquals" ? !close : close;
}

bool ScenarioCheck::close(std::string_view gotText, const JsonValue& expected, double tol) {
    std::vector<LoadError> errors;
    const auto doc = JsonDocument::parse(gotText, "", errors);
    return doc && numbersClose(doc->root(), expected, tol);
}

std::string ScenarioCheck::text(const JsonValue& value) {
    return toJson(value).dump();
}

double ScenarioCheck::number(float f) {
    if (!std::isfinite(f)) return f;
    // fmt writes the shortest decimal that still identifies the float, and stod gives the double
    // nearest to that decimal instead of the widened float.
    return std::stod(fmt::format("{}", f));
}

}  // namespace bc
