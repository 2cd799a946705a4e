/*
 * Turns an expect step into one concrete check, picked by its keys from the tables of several
 * families. Checks that need no object are tried first, then those on a named object. The chosen
 * kind goes into `st.expect`, parses the rest of the expectation and later runs it, so a step must
 * have parsed successfully before it is run.
 */
#include "app/ScenarioExpectations.h"

#include "app/ScenarioAnimatorExpectations.h"
#include "app/ScenarioAudioExpectations.h"
#include "app/ScenarioComponentExpectations.h"
#include "app/ScenarioLookExpectations.h"
#include "app/ScenarioObjectExpectations.h"
#include "app/ScenarioStateExpectations.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioSteps.h"
#include "app/ScenarioTransformExpectations.h"
#include "app/ScenarioUiExpectations.h"
#include "app/StepReader.h"

namespace bc {

namespace {

using Family = ScenarioSteps::Family;

// Families in the order they are tried: an expectation holding keys of two kinds is of the first.
std::span<const Family> sceneFamilies() {
    // The array is static because the returned span only points into it; a local one would be gone
    // on return.
    static const Family families[] = {ScenarioStateExpectations::kinds(), ScenarioLookExpectations::kinds()};
    return families;
}

std::span<const Family> objectFamilies() {
    // The order matters: an expectation with both "enabled" and "playing" is read as a component
    // check, since that family stands before audio.
    static const Family families[] = {
        ScenarioUiExpectations::kinds(),       ScenarioComponentExpectations::kinds(),
        ScenarioObjectExpectations::kinds(),   ScenarioTransformExpectations::kinds(),
        ScenarioAnimatorExpectations::kinds(), ScenarioAudioExpectations::kinds()};
    return families;
}

// What an expectation on an object checks; null (with a fault) when it names no object or no check.
const StepKind* objectKind(StepReader& e, ScenarioStep& st) {
    // This is reached after no scene check matched, so the message offers their keys beside
    // "object".
    if (!e.has("object")) {
        e.fail("expected \"object\", " + ScenarioSteps::quotedKeys(sceneFamilies()));
        return nullptr;
    }
    if (!e.objectName("object", st)) return nullptr;
    const StepKind* k = ScenarioSteps::find(e.node(), objectFamilies());
    if (!k) e.fail("expected " + ScenarioSteps::quotedKeys(objectFamilies()));
    return k;
}

bool parseExpect(StepReader& in, ScenarioStep& st) {
    StepReader e = in.nested("expect");
    if (!e.node().is_object()) {
        e.fail("expected an object");
        return false;
    }
    // The tolerance is read before the kind is known and applies to whichever is chosen. Without
    // the key the step keeps the value it had.
    if (e.has("tolerance")) {
        if (!e["tolerance"].is_number()) {
            e.fail("tolerance", "expected a number");
            return false;
        }
        st.tolerance = e["tolerance"].number();
    }
    st.expect = ScenarioSteps::find(e.node(), sceneFamilies());
    // When this gives null too, objectKind has already reported why.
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
