#pragma once
#include "app/ScenarioRun.h"
#include "app/ScenarioStep.h"

namespace bc {

// Runs a scenario (read by ScenarioParser) against a running scene: loads the scene it names, then
// advances time, calls operations, sets values, presses UI elements, feeds input through a scripted source
// and checks expectations, printing one line per step and a final "N passed, N failed".
class ScenarioRunner {
  public:
    using Services = ScenarioRun::Services;

    explicit ScenarioRunner(Services services);
    ~ScenarioRunner();

    // Loads the scenario's scene and runs every step; the exit code: 0 when all passed.
    int run(Scenario scenario);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    bool loadScene();

    Services s_;
    ScenarioRun run_;
    Scenario scenario_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace bc
