/*
 * Implements the object's identity and its component queries. A change of name or tag is stored
 * here first and then reported to the world with the old value, while activation and attaching
 * components are handed to the world entirely. The queries walk the transform links to reach
 * children and parents, and pass over components that are being destroyed.
 */
#include "platform/scene/GameObject.h"

#include <spdlog/spdlog.h>

#include "platform/scene/World.h"

namespace bc {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    transform_.owner_ = this;
}

GameObject::~GameObject() {
    detach();
    // Components die in the destructor body, while the object's other members are still alive.
    components_.clear();
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_->renamed(*this, old);
}

const std::string& GameObject::tag() const {
    return world_->tagName(tag_);
}

bool GameObject::setTag(std::string_view tag) {
    const int id = world_->tagId(tag);
    // A negative id means an undeclared tag; the object keeps the one it had.
    if (id < 0) {
        spdlog::error("tag \"{}\" is not declared in the project (object \"{}\")", tag, name_);
        return false;
    }
    if (id == tag_) return true;
    const std::uint16_t old = tag_;
    tag_ = static_cast<std::uint16_t>(id);
    world_->retagged(*this, old);
    return true;
}

void GameObject::setLayer(int layer) {
    // Keeps the low five bits, so layers stay in 0 to 31: 33 becomes 1.
    layer_ = static_cast<std::uint8_t>(layer & 31);
}

void GameObject::setActive(bool active) {
    world_->setActive(*this, active);
}

Component* GameObject::getComponent(const ComponentType& type) const {
    // The transform is a member, not an entry in components_, so it is answered here. It also
    // answers a request for the base type.
    if (&type == &Transform::staticType() || &type == &Component::staticType())
        return const_cast<Transform*>(&transform_);
    for (const auto& c : components_)
        if (!c->destroying_ && c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::collect(const ComponentType& type, std::vector<Component*>& out, bool children, bool parents,
                         bool includeInactive) const {
    if (&type == &Transform::staticType())
        out.push_back(const_cast<Transform*>(&transform_));
    else
        for (const auto& c : components_)
            if (!c->destroying_ && c->type().isA(type)) out.push_back(c.get());
    if (children)
        for (Transform* t : transform_.children_) {
            // The recursion only goes down, and the parent walk below only goes up, so no object
            // is visited twice.
            const GameObject& o = t->gameObject();
            if (includeInactive || o.activeInHierarchy_) o.collect(type, out, true, false, includeInactive);
        }
    if (parents && transform_.parent_) {
        const GameObject& p = transform_.parent_->gameObject();
        if (includeInactive || p.activeInHierarchy_) p.collect(type, out, false, true, includeInactive);
    }
}

Component* GameObject::getComponentInChildren(const ComponentType& type, bool includeInactive) const {
    // An inactive object ends its whole branch, children included.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (Transform* t : transform_.children_)
        if (Component* c = t->gameObject().getComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

Component* GameObject::getComponentInParent(const ComponentType& type, bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent_) {
        const GameObject& o = t->gameObject();
        // Passes over an inactive object but keeps climbing.
        if (!includeInactive && !o.activeInHierarchy_) continue;
        if (Component* c = o.getComponent(type)) return c;
    }
    return nullptr;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // Taken before the move empties the pointer, which must not be null.
    Component& c = *component;
    world_->attach(*this, std::move(component));
    return c;
}

Component* GameObject::addComponent(const ComponentType& type) {
    if (!type.create) {
        spdlog::error("component type {} cannot be added", type.name);
        return nullptr;
    }
    return &addComponent(type.create());
}

}  // namespace bc
