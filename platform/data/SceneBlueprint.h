#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Component.h"

namespace bc {

class GameObject;
class World;

// A scene or template file read, checked and resolved, but not yet in any world: objects in creation
// order (a parent before its children), their components already made and filled, and the references
// between them as object numbers. Building it cannot fail, which is what makes a load all or nothing.
class SceneBlueprint {
  public:
    struct Object {
        std::string name;
        std::string
            declName;     // how files address it (the name where it is written; see docs/scene-format.md)
        std::string tag;  // empty: untagged
        int layer = 0;
        bool active = true;
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
        int parent = -1;
        std::vector<int> children;
        std::vector<std::unique_ptr<Component>> components;
    };
    // A handle inside one of the components above, to be pointed at a built object or its component.
    struct Link {
        HandleBase* slot;
        int object;
        const ComponentType* component;  // null: the object itself
    };

    // A hash of the file's text: services that derive data from a scene (the navigation mesh) key their
    // caches by it.
    std::uint64_t contentHash = 0;

    int add(int parent, std::string declName);
    Object& object(int i) { return objects_[static_cast<std::size_t>(i)]; }
    const Object& object(int i) const { return objects_[static_cast<std::size_t>(i)]; }
    std::size_t size() const { return objects_.size(); }
    void reserve(std::size_t n) { objects_.reserve(n); }
    void link(HandleBase& slot, int object, const ComponentType* component) {
        links_.push_back({&slot, object, component});
    }
    // The first component of `type` (or one derived from it) on an object; the transform counts.
    bool carries(int object, const ComponentType& type) const;
    // The component a handle inside one of the components above will point at once built; null when the
    // handle has no link, links an object only, or links the transform.
    const Component* linkedComponent(const HandleBase& slot) const;

    // Makes every object inside one build, so that all of them exist (and references point at them)
    // before the first is created and enabled. Returns the objects at the top. Empties the blueprint.
    std::vector<GameObject*> build(World& world);
    // Makes the hierarchy as a template for World::instantiate. The blueprint must have one root.
    GameObject* buildTemplate(World& world);

  private:
    std::vector<GameObject*> make(World& world, bool asTemplate, std::vector<GameObject*>& roots);

    std::vector<Object> objects_;
    std::vector<Link> links_;
};

}  // namespace bc
