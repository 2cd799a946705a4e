/*
 * Holds objects and the references between them as numbers, then turns them into live objects in
 * one go. add() and link() fill it; carries() and linkedComponent() answer questions about it
 * before anything is built; build() and buildTemplate() both go through make(). make() creates the
 * objects in order, moves their components in, and only then points the handles, so a reference
 * may aim at an object made later. The blueprint is empty afterwards and cannot be built twice.
 */
#include "platform/data/SceneBlueprint.h"

#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

int SceneBlueprint::add(int parent, std::string declName) {
    const int i = static_cast<int>(objects_.size());
    // A later add() may move the objects in memory, so callers should keep the returned number and
    // not a reference from object().
    Object& o = objects_.emplace_back();
    o.name = declName;
    o.declName = std::move(declName);
    o.parent = parent;
    if (parent >= 0) object(parent).children.push_back(i);
    return i;
}

bool SceneBlueprint::carries(int i, const ComponentType& type) const {
    // The transform is not in the component list, as a built object brings its own, so it is
    // tested separately.
    if (Transform::staticType().isA(type)) return true;
    for (const auto& c : object(i).components)
        if (c->type().isA(type)) return true;
    return false;
}

const Component* SceneBlueprint::linkedComponent(const HandleBase& slot) const {
    for (const Link& l : links_) {
        if (l.slot != &slot) continue;
        if (!l.component || l.object < 0) return nullptr;
        for (const auto& c : object(l.object).components)
            if (c->type().isA(*l.component)) return c.get();
        return nullptr;
    }
    return nullptr;
}

std::vector<GameObject*> SceneBlueprint::make(World& world, bool asTemplate,
                                              std::vector<GameObject*>& roots) {
    std::vector<GameObject*> made;
    made.reserve(objects_.size());
    for (Object& o : objects_) {
        // A parent's number is lower than its child's, so `made` already holds the parent here.
        GameObject& g = o.parent >= 0
                            ? world.createObject(std::move(o.name),
                                                 &made[static_cast<std::size_t>(o.parent)]->transform())
                        : asTemplate ? world.createTemplate(std::move(o.name))
                                     : world.createObject(std::move(o.name));
        if (o.parent < 0) roots.push_back(&g);
        if (!o.tag.empty()) g.setTag(o.tag);
        g.setLayer(o.layer);
        if (!o.active) g.setActive(false);
        Transform& t = g.transform();
        t.setLocalPosition(o.position);
        t.setLocalRotation(o.rotation);
        t.setLocalScale(o.scale);
        for (auto& c : o.components)
            g.addComponent(std::move(c));
        made.push_back(&g);
    }
    // Components have moved into their objects but not in memory, so the handles inside them are where
    // they were when the file was read.
    for (const Link& l : links_) {
        GameObject* target = l.object >= 0 ? made[static_cast<std::size_t>(l.object)] : nullptr;
        const Trackable* to = target;
        // A link without a component type leaves the handle on the object itself; a negative
        // object number gives a null handle.
        if (target && l.component) to = target->getComponent(*l.component);
        *l.slot = HandleBase(to);
    }
    objects_.clear();
    links_.clear();
    return made;
}

std::vector<GameObject*> SceneBlueprint::build(World& world) {
    std::vector<GameObject*> roots;
    // The links must be set before endBuild(), since the bracket holds back creation and enabling
    // until then.
    world.beginBuild();
    make(world, false, roots);
    world.endBuild();
    return roots;
}

GameObject* SceneBlueprint::buildTemplate(World& world) {
    // Only the first object is checked for being a root, and it is the one returned.
    if (objects_.empty() || objects_.front().parent >= 0) return nullptr;
    std::vector<GameObject*> roots;
    make(world, true, roots);
    return roots.front();
}

}  // namespace bc
