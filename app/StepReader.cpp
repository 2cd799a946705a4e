#include "app/StepReader.h"

#include "app/ScenarioStep.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

using json = nlohmann::json;

StepReader::StepReader(const Context& context, const json& j, std::string path)
    : cx_(context), j_(j), at_(std::move(path)) {}

StepReader StepReader::nested(const char* key) const {
    return StepReader(cx_, j_[key], at_ + "/" + key);
}

void StepReader::fail(std::string message) {
    cx_.errors.push_back(LoadError{cx_.file, at_, std::move(message)});
}

void StepReader::fail(std::string_view key, std::string message) {
    cx_.errors.push_back(LoadError{cx_.file, at_ + "/" + std::string(key), std::move(message)});
}

bool StepReader::number(const char* key, double& out) {
    if (!j_[key].is_number()) {
        fail(key, "expected a number, got " + typeName(j_[key]));
        return false;
    }
    out = j_[key].get<double>();
    return true;
}

const ComponentType* StepReader::typeOf(const char* key) {
    if (!j_.contains(key)) return nullptr;
    if (!j_[key].is_string()) {
        fail(key, "expected a component type name");
        return nullptr;
    }
    const ComponentType* t = cx_.registry.find(j_[key].get<std::string>());
    if (!t) fail(key, "unknown component type \"" + j_[key].get<std::string>() + "\"");
    return t;
}

bool StepReader::objectName(const char* key, ScenarioStep& st) {
    const json& o = j_[key];
    if (!o.is_string() || o.get<std::string>().empty()) {
        fail(key, "expected an object name or path");
        return false;
    }
    st.object = o.get<std::string>();
    return true;
}

std::string StepReader::typeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

}  // namespace bc
