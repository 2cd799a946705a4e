#pragma once
#include <string>
#include <vector>

namespace bc {

class GameObject;
class World;

// What the scene checks of the component types (SceneCheck.h) find in built objects: one line per fault,
// "Object/Path: Type: what is wrong". The scene validator reports them.
class SceneFaults {
  public:
    // Every live object of the world, inactive ones included, each hierarchy from its top down.
    static std::vector<std::string> in(const World& world);
    // One object and everything below it: a template, or a part of a scene.
    static std::vector<std::string> under(const GameObject& root);
};

}  // namespace bc
