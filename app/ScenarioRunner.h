#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ScenarioStep.h"
#include "platform/data/LoadError.h"

namespace bc {

class PreferencesStore;
class ScriptedInput;
struct Scenario;
struct ScenarioStep;
class ProjectSettings;
class SceneLoader;
class TypeRegistry;
class World;

// Runs a scenario (read by ScenarioParser) against a running scene: loads the scene it names, then
// advances time, calls operations, sets values, presses UI elements, feeds input through a scripted source
// and checks expectations, printing one line per step and a final "N passed, N failed".
class ScenarioRunner {
  public:
    struct Services {
        World& world;
        const TypeRegistry& registry;
        const ProjectSettings& project;
        SceneLoader& loader;
        PreferencesStore* prefs;
    };

    explicit ScenarioRunner(Services services);
    ~ScenarioRunner();

    // Loads the scenario's scene and runs every step; the exit code: 0 when all passed.
    int run(Scenario scenario);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    bool loadScene();
    bool runStep(const ScenarioStep& s, std::string& detail);
    ScriptedInput* scripted();  // made on the first input step

    Services s_;
    Scenario scenario_;
    ScriptedInput* script_ = nullptr;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace bc
