#include "app/StepReader.h"

#include <algorithm>
#include <charconv>

#include "app/ScenarioStep.h"
#include "platform/animation/AnimatorGraphLoader.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

using json = nlohmann::json;

StepReader::StepReader(Context& context, const json& j, std::string path)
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

namespace {

// The copy number of "Slot#3" (3, with "Slot" left in `path`); 0 for a name without one, -1 for "#0".
int copyNumber(std::string& path) {
    const std::size_t hash = path.rfind('#');
    if (hash == std::string::npos || hash + 1 == path.size() || hash == 0) return 0;
    int n = 0;
    const char* end = path.data() + path.size();
    const auto [p, ec] = std::from_chars(path.data() + hash + 1, end, n);
    if (ec != std::errc() || p != end) return 0;  // "#" followed by more than digits: part of the name
    path.resize(hash);
    return n >= 1 ? n : -1;
}

}  // namespace

bool StepReader::objectName(const char* key, ScenarioStep& st) {
    const json& o = j_[key];
    if (!o.is_string() || o.get<std::string>().empty()) {
        fail(key, "expected an object name or path");
        return false;
    }
    st.object = st.objectPath = o.get<std::string>();
    st.copy = copyNumber(st.objectPath);
    if (st.copy < 0) {
        fail(key, "expected a copy number from 1 (\"" + st.objectPath + "#1\" is the first)");
        return false;
    }
    return true;
}

bool StepReader::comparison(ScenarioStep& st) {
    bool any = false;
    for (const char* c : {"equals", "notEquals", "atLeast", "atMost"})
        if (j_.contains(c)) {
            st.compare = c;
            st.value = j_[c];
            any = true;
        }
    if (!any) {
        fail("expected \"equals\", \"notEquals\", \"atLeast\" or \"atMost\"");
        return false;
    }
    if ((st.compare == "atLeast" || st.compare == "atMost") && !st.value.is_number()) {
        fail(st.compare, "expected a number");
        return false;
    }
    return true;
}

bool StepReader::since(ScenarioStep& st) {
    if (!j_.contains("since")) return true;
    const json& m = j_["since"];
    if (!m.is_string() ||
        std::find(cx_.marks.begin(), cx_.marks.end(), m.get<std::string>()) == cx_.marks.end()) {
        fail("since", "expected the name of an earlier {\"mark\": NAME} step");
        return false;
    }
    st.mark = m.get<std::string>();
    return true;
}

std::shared_ptr<const AnimatorGraph> StepReader::graph(const char* key) {
    if (!j_.contains(key) || !j_[key].is_string()) {
        fail(key, "expected the animator graph the object plays (\"animators/Enemy.json\")");
        return nullptr;
    }
    const std::string file = j_[key].get<std::string>();
    auto [it, fresh] = cx_.graphs.try_emplace(file);
    if (fresh) {
        std::vector<LoadError> errors;
        it->second = AnimatorGraphLoader(cx_.registry, cx_.assetsRoot).loadFile(file, errors);
        if (!it->second)
            fail(key, "the animator graph \"" + file + "\" does not load" +
                          (errors.empty() ? "" : ": " + errors.front().message));
    } else if (!it->second) {
        fail(key, "the animator graph \"" + file + "\" does not load");
    }
    return it->second;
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
