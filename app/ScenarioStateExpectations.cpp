/*
 * Checks saved preferences, the index of the running scene, and text in the log. The parsers put
 * the key or log text in `field` and the expected result in `value`, and the runners read the
 * matching service and compare. Log checks can also depend on a mark set earlier in the run, whose
 * recorded log position is where counting starts.
 */
#include "app/ScenarioStateExpectations.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"
#include "app/StepReader.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace bc {

using json = nlohmann::json;

namespace {

bool parseSaved(StepReader& in, ScenarioStep& st) {
    if (!in["saved"].is_string()) {
        in.fail("saved", "expected a key");
        return false;
    }
    st.field = in.text("saved");
    // If several of these keys are present the last in this list wins, so "int" together with
    // "absent" is treated as "absent".
    for (const char* t : {"int", "float", "bool", "absent"})
        if (in.has(t)) {
            st.savedType = t;
            st.value = in[t];
        }
    // runSaved reads this value as a boolean without another test, so the type is settled here.
    if (st.savedType == "absent" && !st.value.is_boolean()) {
        in.fail("absent", "expected true or false");
        return false;
    }
    if (st.savedType.empty()) {
        in.fail("expected \"int\", \"float\", \"bool\" or \"absent\" with the saved key");
        return false;
    }
    return true;
}

bool parseScene(StepReader& in, ScenarioStep& st) {
    if (!in["scene"].is_number_integer()) {
        in.fail("scene", "expected the build index of the scene that should be running");
        return false;
    }
    st.value = in["scene"];
    return true;
}

bool parseLog(StepReader& in, ScenarioStep& st) {
    if (!in["log"].is_string()) {
        in.fail("log", "expected the text of a log line");
        return false;
    }
    st.field = in.text("log");
    if (!in.since(st)) return false;
    const bool counted = in.has("equals") || in.has("notEquals") || in.has("atLeast") || in.has("atMost");
    // Without a comparison `value` stays null, which runLog takes to mean that one matching line
    // is enough.
    if (!counted) return true;
    if (!in.comparison(st)) return false;
    // The value is compared with a count of lines, so fractions and negative numbers are refused.
    if (!st.value.is_number_integer() || st.value.integer() < 0) {
        in.fail(st.compare, "expected a number of log lines");
        return false;
    }
    return true;
}

// The value saved under the step's key, as the type it names.
json savedValue(const PreferencesStore& p, const ScenarioStep& st) {
    // The int and float fallbacks are unlikely as saved values, and the JSON library writes NaN as
    // null, so it cannot pass for a number in the message.
    if (st.savedType == "int") return p.getInt(st.field, std::numeric_limits<int>::min());
    if (st.savedType == "float") return p.getFloat(st.field, std::nanf(""));
    return p.getBool(st.field, false);
}

bool runSaved(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = fmt::format("expect saved \"{}\" {} {}", st.field, st.savedType, ScenarioCheck::text(st.value));
    if (!run.prefs()) {
        detail += ": no preferences store";
        return false;
    }
    const PreferencesStore& p = *run.prefs();
    // Handled before the missing-key failure below, because here a missing key may be what is
    // wanted. With "absent" true and the key present, false differs from true and the message says
    // it is there.
    if (st.savedType == "absent") {
        const bool absent = !p.hasKey(st.field);
        if (absent != st.value.boolean()) detail += absent ? ": it is absent" : ": it is there";
        return absent == st.value.boolean();
    }
    if (!p.hasKey(st.field)) {
        detail += ": no such key";
        return false;
    }
    const std::string got = savedValue(p, st).dump();
    const bool ok = ScenarioCheck::close(got, st.value, st.tolerance);
    if (!ok) detail += ": got " + got;
    return ok;
}

bool runScene(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    const int index = run.loader().activeSceneIndex();
    // The actual index is always part of the text, so a failure needs nothing added.
    detail = fmt::format("expect scene {} running (scene {})", static_cast<int>(st.value.integer()), index);
    return index == static_cast<int>(st.value.integer());
}

bool runLog(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    detail = "expect a log line with \"" + st.field + "\"";
    const bool counted = !st.value.is_null();
    // With neither a count nor a named mark, the log is simply searched, and no start position or
    // completeness is considered.
    if (!counted && st.mark.empty()) return Log::contains(st.field);
    if (counted)
        detail = fmt::format("expect log lines with \"{}\" {} {}", st.field, st.compare,
                             ScenarioCheck::text(st.value));
    detail += " since " + ScenarioRun::markName(st.mark);
    bool complete = false;
    // An empty mark name finds the mark for the scenario's start, so a count without a named mark
    // runs from there.
    const ScenarioRun::Mark* m = run.mark(st.mark);
    const std::size_t n = m ? Log::countSince(st.field, m->logLines, &complete) : 0;
    // An incomplete capture fails the step because the count may be too low: "atMost" 3 could pass
    // only because lines had been dropped.
    if (!m || !complete) {
        detail += m ? ": the log capture has dropped lines since then" : ": that mark was not reached";
        return false;
    }
    // A counted step compares n as text through the shared comparison; an uncounted one with a
    // mark needs at least one line since then.
    const bool ok = counted ? ScenarioCheck::compare(std::to_string(n), st) : n > 0;
    if (!ok) detail += fmt::format(": there are {}", n);
    return ok;
}

constexpr StepKind kKinds[] = {
    {"saved", parseSaved, runSaved},
    {"scene", parseScene, runScene},
    {"log", parseLog, runLog},
};

}  // namespace

// Views the static table above, whose rows pair each key with its parse and run functions.
std::span<const StepKind> ScenarioStateExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
