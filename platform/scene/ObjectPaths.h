#pragma once
#include <functional>
#include <string>

namespace bc {

class GameObject;
class World;

// Objects with their paths ("Top/Child/Grandchild"), each before its children, inactive ones included:
// what the scene checks walk to name where a fault is.
class ObjectPaths {
  public:
    using Visit = std::function<void(const GameObject& object, const std::string& path)>;
    // Every hierarchy of the world from its top down (templates left out).
    static void in(const World& world, const Visit& visit);
    // One object and everything below it: a template, or a part of a scene.
    static void under(const GameObject& root, const Visit& visit);
};

}  // namespace bc
