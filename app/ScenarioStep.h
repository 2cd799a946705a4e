#pragma once
// What a scenario file says, checked and ready to run. Shared by the parser, the runner and the step
// families only (it carries JSON values, so it stays out of every other file).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/KeyCode.h"

namespace bc {

struct ComponentType;
struct Operation;
struct StepKind;

struct ScenarioStep {
    const StepKind* kind = nullptr;    // what the step does (ScenarioSteps' table)
    const StepKind* expect = nullptr;  // for an expect step: what it checks
    std::string where;                 // JSON path of the step, for messages
    double seconds = 0;
    long frames = 0;
    std::string object;
    const ComponentType* component = nullptr;
    const Operation* op = nullptr;
    std::string operation;
    std::string field;  // field name, saved key, log text, axis name, key name
    KeyCode key = KeyCode::None;
    nlohmann::json value;  // argument, value to set, or the expected value
    double tolerance = 1e-4;
    std::string compare = "equals";  // equals, atLeast, atMost
    std::string savedType;           // int, float, bool, absent
};

struct Scenario {
    std::string file;
    std::string scenePath;  // a scene path under assets/, or
    int level = -1;         // a build index
    std::vector<ScenarioStep> steps;
};

}  // namespace bc
