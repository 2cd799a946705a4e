#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace bc {

class World;

// A scene object: name, tag, layer, active flag, transform and components. Made and destroyed through
// its World.
class GameObject final : public Trackable {
  public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const;
    std::uint16_t tagId() const { return tag_; }
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }
    // Only tags the project declares; an unknown tag is logged and ignored.
    bool setTag(std::string_view tag);
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool keptAcrossLoads() const { return kept_; }
    bool destroying() const { return destroying_; }
    bool isTemplate() const { return template_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // Components on this object (Transform included).
    Component* getComponent(const ComponentType& type) const;
    template <class T>
    T* getComponent() const {
        return static_cast<T*>(getComponent(T::staticType()));
    }
    template <class T>
    void getComponents(std::vector<T*>& out) const {
        collectAs(T::staticType(), out, false, false, false);
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> v;
        getComponents(v);
        return v;
    }
    // This object first, then its children depth-first; inactive objects only when asked.
    Component* getComponentInChildren(const ComponentType& type, bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> v;
        collectAs(T::staticType(), v, true, false, includeInactive);
        return v;
    }
    // This object first, then its parents.
    Component* getComponentInParent(const ComponentType& type, bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(getComponentInParent(T::staticType(), includeInactive));
    }
    template <class T>
    std::vector<T*> getComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> v;
        collectAs(T::staticType(), v, false, true, includeInactive);
        return v;
    }

    // Adds a component now; on an active object it is created (and enabled) at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    Component* addComponent(const ComponentType& type);  // null when the type cannot be made
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    GameObject(World& world, std::string name);
    void collect(const ComponentType& type, std::vector<Component*>& out, bool children, bool parents,
                 bool includeInactive) const;
    template <class T>
    void collectAs(const ComponentType& type, std::vector<T*>& out, bool children, bool parents,
                   bool includeInactive) const {
        std::vector<Component*> found;
        collect(type, found, children, parents, includeInactive);
        for (Component* c : found)
            out.push_back(static_cast<T*>(c));
    }

    World* world_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint16_t tag_ = 0;
    std::uint8_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool kept_ = false;
    bool destroying_ = false;
    bool template_ = false;  // a template kept for copying: never active, never found
    bool building_ = false;  // being built by a load or copy: activation waits until it is whole
};

}  // namespace bc
