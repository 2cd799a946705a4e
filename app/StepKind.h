#pragma once
#include <string>

namespace bc {

class ScenarioRun;
class StepReader;
struct ScenarioStep;

// One kind of scenario step or expectation: the key that names it, how it is read from the file and how
// it runs. The step families (time, calls, input, expectations) each hold a table of these.
struct StepKind {
    const char* key;  // the step's own key: {"advance": 1} or, for an expectation, {"text": "5"}
    // Fills the step from its JSON; false when it does not fit (the reader has said why).
    bool (*parse)(StepReader& in, ScenarioStep& st);
    // Runs it; `detail` says what was done and, when it fails, what was found.
    bool (*run)(ScenarioRun& run, const ScenarioStep& st, std::string& detail);
};

}  // namespace bc
