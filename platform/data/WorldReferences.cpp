/*
 * Turns object paths into handles by searching the root objects of a live world. reference()
 * checks the world and the text first, passes the path to find(), then picks either the object or
 * one of its components for the slot. On failure the slot stays as it was and `error` holds the
 * reason.
 */
#include "platform/data/WorldReferences.h"

#include <filesystem>

#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

// With no slash, `first` is the whole path. "Canvas/Panel" gives "Canvas" for the root, and
// "Panel" goes to that root's transform.
GameObject* WorldReferences::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (!world_) return nullptr;
    for (GameObject* o : world_->objects()) {
        if (o->transform().parent() || o->name() != first) continue;
        if (slash == std::string_view::npos) return o;
        // A root lacking the rest of the path does not end the search, so a later root of the same
        // name still gets its turn.
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::string WorldReferences::pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool WorldReferences::reference(std::string_view ref, HandleBase& slot, const ComponentType* component,
                                bool storeComponent, const std::string&, std::string& error) {
    if (!world_) {
        error = "references need the component to be on an object";
        return false;
    }
    if (ref.front() == '#') {
        error = "ids belong to scene files; name the object by its path";
        return false;
    }
    GameObject* target = find(ref);
    if (!target) {
        error = "reference \"" + std::string(ref) + "\" resolves to nothing in the world";
        return false;
    }
    if (!component) {
        slot = HandleBase(target);
        return true;
    }
    Component* c = target->getComponent(*component);
    if (!c) {
        error = "reference \"" + std::string(ref) + "\" has no " + component->name + " component";
        return false;
    }
    slot = storeComponent ? HandleBase(c) : HandleBase(target);
    return true;
}

bool WorldReferences::asset(std::string_view assetPath, std::string_view, std::string& error) {
    const std::filesystem::path p(assetPath);
    // Normalising first exposes a climb inside the path: "a/../../b" becomes "../b" and fails,
    // while "a/../b" becomes "b" and passes.
    if (p.is_absolute() || *p.lexically_normal().begin() == "..") {
        error = "asset path \"" + std::string(assetPath) + "\" must be relative to the assets folder";
        return false;
    }
    return true;
}

const ComponentType* WorldReferences::componentType(std::string_view name) {
    // Transform is answered before the world check, so it is known even without a world.
    if (name == Transform::staticType().name) return &Transform::staticType();
    // Only types something in the world carries can be the target of an action here.
    if (!world_) return nullptr;
    for (GameObject* o : world_->objects())
        for (const auto& c : o->components())
            for (const ComponentType* t = &c->type(); t; t = t->base)
                if (t->name == name) return t;
    return nullptr;
}

}  // namespace bc
