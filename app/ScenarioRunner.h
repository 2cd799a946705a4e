#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/LoadError.h"

namespace bc {

class PreferencesStore;
class ProjectSettings;
class SceneLoader;
class TypeRegistry;
class World;

// Runs a scenario: a JSON file of steps against a running scene. Loads the scene it names, then advances
// time, calls operations, sets values and checks expectations, printing one line per step and a final
// "N passed, N failed". The file is checked whole before the first step runs.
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

    // False (with errors) when the file cannot be read or names something that does not exist.
    bool load(const std::filesystem::path& file, std::vector<LoadError>& errors);
    // Runs every step; the exit code: 0 when all passed.
    int run();

    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    struct Step;
    bool loadScene();
    bool runStep(const Step& s, std::string& detail);

    Services s_;
    std::string file_;
    std::vector<std::unique_ptr<Step>> steps_;
    std::string scenePath_;
    int level_ = -1;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace bc
