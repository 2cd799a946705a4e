#pragma once
#include <string>

namespace bc {

class Component;
class GameObject;
class PreferencesStore;
class ProjectSettings;
class SceneLoader;
class ScriptedInput;
class TypeRegistry;
class World;
struct ScenarioStep;

// What a running step sees: the world and the app's services, the scripted input source, and the
// look-ups every kind shares. One per scenario run.
class ScenarioRun {
  public:
    struct Services {
        World& world;
        const TypeRegistry& registry;
        const ProjectSettings& project;
        SceneLoader& loader;
        PreferencesStore* prefs;
    };

    explicit ScenarioRun(Services services) : s_(services) {}

    World& world() const { return s_.world; }
    SceneLoader& loader() const { return s_.loader; }
    PreferencesStore* prefs() const { return s_.prefs; }
    ScriptedInput* scripted();  // made on the first input step; null without an input service

    // The object the step names; null with `detail` saying so.
    GameObject* object(const ScenarioStep& st, std::string& detail) const;
    // The first component of the step's type on that object; null with `detail` saying why.
    Component* component(const ScenarioStep& st, std::string& detail) const;

  private:
    Services s_;
    ScriptedInput* script_ = nullptr;
};

}  // namespace bc
