#pragma once
// What a scenario file says, checked and ready to run. Shared by the parser and the runner only (it
// carries JSON values, so it stays out of every other file).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/KeyCode.h"

namespace bc {

struct ComponentType;
struct Operation;

enum class StepKind {
    Advance,
    AdvanceGame,
    Frames,
    TimeScale,
    Call,
    SetField,
    SetActive,
    Press,
    Release,
    Click,
    Axis,
    KeyDown,
    KeyUp,
    Key,
    Tap,
    Expect
};
enum class ExpectKind {
    Field,
    Active,
    Exists,
    Tag,
    Position,
    Saved,
    Log,
    Scene,
    Text,
    Fill,
    Interactable,
    Opacity
};

struct ScenarioStep {
    StepKind kind = StepKind::Advance;
    ExpectKind expect = ExpectKind::Field;
    std::string where;  // JSON path of the step, for messages
    double seconds = 0;
    long frames = 0;
    std::string object;
    const ComponentType* component = nullptr;
    const Operation* op = nullptr;
    std::string operation;
    std::string field;  // field name, saved key, log text, axis name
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
