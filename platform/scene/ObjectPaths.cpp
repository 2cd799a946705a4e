/*
 * Walks hierarchies depth first and hands each object to the visitor together with its path. One
 * string serves a whole walk, so a visitor that wants to keep a path has to copy it.
 */
#include "platform/scene/ObjectPaths.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// `path` is the object's own path; children extend it as the walk goes down.
void walk(const GameObject& o, std::string& path, const ObjectPaths::Visit& visit) {
    visit(o, path);
    const std::size_t base = path.size();
    for (const Transform* child : o.transform().children()) {
        path += '/';
        path += child->gameObject().name();
        walk(child->gameObject(), path, visit);
        // Cuts "Top/A" back to "Top", so that the next sibling becomes "Top/B".
        path.resize(base);
    }
}

}  // namespace

void ObjectPaths::in(const World& world, const Visit& visit) {
    for (const GameObject* o : world.objects()) {
        if (o->transform().parent() || o->isTemplate()) continue;
        std::string path = o->name();
        walk(*o, path, visit);
    }
}

void ObjectPaths::under(const GameObject& root, const Visit& visit) {
    std::string path = root.name();
    walk(root, path, visit);
}

}  // namespace bc
