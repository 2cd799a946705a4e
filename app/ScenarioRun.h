#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"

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

// What a running step sees: the world and the app's services, the scripted input source, the marks set
// so far, and the look-ups every kind shares. One per scenario run.
class ScenarioRun {
  public:
    struct Services {
        World& world;
        const TypeRegistry& registry;
        const ProjectSettings& project;
        SceneLoader& loader;
        PreferencesStore* prefs;
    };
    // A point in the run that later expectations count from: how far the log had got and where every
    // object stood.
    struct Mark {
        std::uint64_t logLines = 0;
        std::vector<std::pair<Handle<GameObject>, glm::vec3>> positions;
    };

    explicit ScenarioRun(Services services) : s_(services) {}

    World& world() const { return s_.world; }
    SceneLoader& loader() const { return s_.loader; }
    PreferencesStore* prefs() const { return s_.prefs; }
    ScriptedInput* scripted();  // made on the first input step; null without an input service

    // The object the step names (its Nth copy for "Slot#3"), or null; `copies` says how many of that
    // name or path there are when a copy number is given.
    GameObject* find(const ScenarioStep& st, std::size_t* copies = nullptr) const;
    // The same; null with `detail` saying what is missing.
    GameObject* object(const ScenarioStep& st, std::string& detail) const;
    // The first component of the step's type on that object; null with `detail` saying why.
    Component* component(const ScenarioStep& st, std::string& detail) const;

    // Sets mark `name` ("" is the scenario's start) at the log's point `logLines` and the objects' places
    // now.
    void setMark(const std::string& name, std::uint64_t logLines);
    const Mark* mark(const std::string& name) const;
    // "the start" or "mark \"fight\"", for messages.
    static std::string markName(const std::string& name);

  private:
    Services s_;
    ScriptedInput* script_ = nullptr;
    std::map<std::string, Mark> marks_;
};

}  // namespace bc
