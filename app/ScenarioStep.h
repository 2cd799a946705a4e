#pragma once
// What a scenario file says, checked and ready to run. Shared by the parser, the runner and the step
// families only. A step's JSON values live in the scenario's parsed document, which it holds.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/JsonDocument.h"
#include "platform/data/JsonValue.h"
#include "platform/input/KeyCode.h"

namespace bc {

class AnimatorGraph;
struct InputRecording;
struct ComponentType;
struct Operation;
struct StepKind;

struct ScenarioStep {
    const StepKind* kind = nullptr;    // what the step does (ScenarioSteps' table)
    const StepKind* expect = nullptr;  // for an expect step: what it checks
    std::string where;                 // JSON path of the step, for messages
    double seconds = 0;
    long frames = 0;
    std::string object;      // as the file names it, for messages: "Slot#3"
    std::string objectPath;  // the name or path to look up: "Slot"
    int copy = 0;            // the Nth object of that name or path (1-based); 0: the first one found
    const ComponentType* component = nullptr;
    const Operation* op = nullptr;
    std::string operation;
    std::string field;  // field name, saved key, log text, axis name, key name
    KeyCode key = KeyCode::None;
    JsonValue value;  // argument, value to set, or the expected value (null when the file gives none)
    double tolerance = 1e-4;
    std::string compare = "equals";  // equals, notEquals, atLeast, atMost
    std::string savedType;           // int, float, bool, absent
    std::string mark;                // a mark's name: the one a mark step sets, or an expectation's "since"
    std::shared_ptr<const AnimatorGraph> graph;    // the animator graph an expectation names
    int layer = 0;                                 // and the layer of it
    int parameter = -1;                            // and the parameter (an index into its parameters)
    std::shared_ptr<const JsonDocument> document;  // where `value` lives when the parser made it itself
    std::shared_ptr<const InputRecording> recording;  // the input a replay step plays back
};

struct Scenario {
    std::string file;
    std::string scenePath;  // a scene path under assets/, or
    int level = -1;         // a build index
    std::vector<ScenarioStep> steps;
    std::shared_ptr<const JsonDocument> document;  // the parsed file, where the steps' values live
};

}  // namespace bc
