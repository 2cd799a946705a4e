/*
 * Wraps one JSON object of a scenario together with its path, and turns failed checks into faults
 * that name that path. Members are read through operator[], which gives null for an absent key, so
 * one type test covers both missing and wrong values. All readers made from one Context share its
 * marks and graphs, so what one step adds, later steps see. A reader keeps references to the
 * Context and the JSON value, and both must outlive it.
 */
#include "app/StepReader.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "app/ScenarioStep.h"
#include "platform/animation/AnimatorGraphLoader.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

StepReader::StepReader(Context& context, const JsonValue& j, std::string path)
    : cx_(context), j_(j), at_(std::move(path)) {}

const JsonValue& StepReader::operator[](std::string_view key) const {
    // Static because a reference to it is returned, and a nested reader of an absent key goes on
    // holding that reference.
    static const JsonValue none;
    const JsonValue* v = j_.find(key);
    return v ? *v : none;
}

StepReader StepReader::nested(std::string_view key) const {
    return StepReader(cx_, (*this)[key], below(key));
}

std::string StepReader::below(std::string_view where) const {
    // With at_ "/steps/2" and where "frames" this gives "/steps/2/frames".
    std::string at = at_;
    at += '/';
    at += where;
    return at;
}

void StepReader::fail(std::string message) {
    cx_.reader().fail(at_, std::move(message));
}

void StepReader::fail(std::string_view where, std::string message) {
    cx_.reader().fail(below(where), std::move(message));
}

bool StepReader::expected(std::string_view where, const JsonValue& value, std::string_view what) {
    return cx_.reader().expected(value, below(where), what);
}

bool StepReader::number(std::string_view key, double& out) {
    const JsonValue& v = (*this)[key];
    if (!v.is_number()) return expected(key, v, "a number");
    out = v.number();
    return true;
}

bool StepReader::number(std::string_view key, double& out, double min, double max) {
    const JsonValue& v = (*this)[key];
    // Both ends are allowed. On a fault out is left untouched, so the step keeps its earlier
    // value.
    if (!v.is_number() || v.number() < min || v.number() > max)
        return expected(key, v, fmt::format("a number from {} to {}", min, max));
    out = v.number();
    return true;
}

const ComponentType* StepReader::typeOf(std::string_view key) {
    // An absent key gives null without a fault; the other ways to null below record one.
    if (!has(key)) return nullptr;
    if (!(*this)[key].is_string()) {
        fail(key, "expected a component type name");
        return nullptr;
    }
    const ComponentType* t = cx_.registry.find(text(key));
    if (!t) fail(key, "unknown component type \"" + text(key) + "\"");
    return t;
}

namespace {

// The copy number of "Slot#3" (3, with "Slot" left in `path`); 0 for a name without one, -1 for "#0".
int copyNumber(std::string& path) {
    // The last '#' counts: "A#1#2" is copy 2 of "A#1". "Slot#" and "#3" are plain names.
    const std::size_t hash = path.rfind('#');
    if (hash == std::string::npos || hash + 1 == path.size() || hash == 0) return 0;
    int n = 0;
    const char* end = path.data() + path.size();
    // Digits too large for an int set ec, so such a name also stays whole. A minus sign is parsed:
    // "Slot#-2" gives -2 and ends as -1.
    const auto [p, ec] = std::from_chars(path.data() + hash + 1, end, n);
    if (ec != std::errc() || p != end) return 0;  // "#" followed by more than digits: part of the name
    // Cut before the range test, so that objectName can suggest "Slot#1" when given "Slot#0".
    path.resize(hash);
    return n >= 1 ? n : -1;
}

}  // namespace

bool StepReader::objectName(std::string_view key, ScenarioStep& st) {
    const JsonValue& o = (*this)[key];
    if (!o.is_string() || o.string().empty()) {
        fail(key, "expected an object name or path");
        return false;
    }
    st.object = st.objectPath = std::string(o.string());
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
        if (has(c)) {
            // The key's presence counts, not its value, so {"equals": null} is a comparison with
            // null.
            st.compare = c;
            st.value = (*this)[c];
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
    if (!has("since")) return true;
    const JsonValue& m = (*this)["since"];
    // cx_.marks holds only the marks read so far, so a mark that comes later in the file is
    // refused.
    if (!m.is_string() || std::find(cx_.marks.begin(), cx_.marks.end(), m.string()) == cx_.marks.end()) {
        fail("since", "expected the name of an earlier {\"mark\": NAME} step");
        return false;
    }
    st.mark = std::string(m.string());
    return true;
}

std::shared_ptr<const AnimatorGraph> StepReader::graph(std::string_view key) {
    if (!(*this)[key].is_string()) {
        fail(key, "expected the animator graph the object plays (\"animators/Enemy.json\")");
        return nullptr;
    }
    const std::string file = text(key);
    // Puts in a null entry when the file is new. A failed load leaves it null, so later steps
    // naming the file get a fault without loading it again.
    auto [it, fresh] = cx_.graphs.try_emplace(file);
    if (fresh) {
        // Kept apart from the context's errors: only the first one is passed on, inside the fault
        // at this step's path.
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

}  // namespace bc
