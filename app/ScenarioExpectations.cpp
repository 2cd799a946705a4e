#include "app/ScenarioExpectations.h"

#include <initializer_list>

#include "app/ScenarioFieldExpectations.h"
#include "app/ScenarioObjectExpectations.h"
#include "app/ScenarioStateExpectations.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioUiExpectations.h"
#include "app/StepReader.h"

namespace bc {

namespace {

using Family = std::span<const StepKind>;

// The first kind of the families, in order, whose key the expectation holds.
const StepKind* findKind(const StepReader& e, std::initializer_list<Family> families) {
    for (Family f : families)
        for (const StepKind& k : f)
            if (e.has(k.key)) return &k;
    return nullptr;
}

// What an expectation on an object checks; null (with a fault) when it names no object or no check.
const StepKind* objectKind(StepReader& e, ScenarioStep& st) {
    if (!e.has("object")) {
        e.fail("expected \"object\", \"saved\", \"scene\" or \"log\"");
        return nullptr;
    }
    if (!e.objectName("object", st)) return nullptr;
    const StepKind* k = findKind(e, {ScenarioUiExpectations::kinds(), ScenarioFieldExpectations::kinds(),
                                     ScenarioObjectExpectations::kinds()});
    if (!k)
        e.fail(
            "expected \"field\", \"active\", \"exists\", \"tag\", \"position\", \"text\", \"fill\", "
            "\"interactable\" or \"opacity\"");
    return k;
}

bool parseExpect(StepReader& in, ScenarioStep& st) {
    StepReader e = in.nested("expect");
    if (!e.node().is_object()) {
        e.fail("expected an object");
        return false;
    }
    if (e.has("tolerance")) {
        if (!e["tolerance"].is_number()) {
            e.fail("tolerance", "expected a number");
            return false;
        }
        st.tolerance = e["tolerance"].get<double>();
    }
    st.expect = findKind(e, {ScenarioStateExpectations::kinds()});
    if (!st.expect) st.expect = objectKind(e, st);
    return st.expect && st.expect->parse(e, st);
}

bool runExpect(ScenarioRun& run, const ScenarioStep& st, std::string& detail) {
    return st.expect->run(run, st, detail);
}

constexpr StepKind kKinds[] = {
    {"expect", parseExpect, runExpect},
};

}  // namespace

std::span<const StepKind> ScenarioExpectations::kinds() {
    return kKinds;
}

}  // namespace bc
