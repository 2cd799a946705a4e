/*
 * Gathers broken scene rules from live objects as text: one depth-first walk runs the checks of
 * every component, and the two entry points differ only in where it starts.
 */
#include "platform/data/SceneFaults.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// `path` is the object's own path; children extend it as the walk goes down.
void walk(const GameObject& o, std::string& path, std::vector<std::string>& out) {
    // Rules of base types run too, yet the message names the component's own type.
    for (const auto& c : o.components())
        for (const ComponentType* t = &c->type(); t; t = t->base)
            for (SceneCheck rule : t->sceneChecks)
                if (std::optional<std::string> fault = rule(*c))
                    out.push_back(path + ": " + c->type().name + ": " + *fault);
    const std::size_t base = path.size();
    // All levels share one string, so each child's suffix is cut off again: "A/B" returns to "A"
    // before "A/C".
    for (const Transform* child : o.transform().children()) {
        path += '/';
        path += child->gameObject().name();
        walk(child->gameObject(), path, out);
        path.resize(base);
    }
}

}  // namespace

std::vector<std::string> SceneFaults::in(const World& world) {
    std::vector<std::string> out;
    for (const GameObject* o : world.objects()) {
        // Children are reached through their parents; starting from them as well would report
        // their faults twice.
        if (o->transform().parent() || o->isTemplate()) continue;
        std::string path = o->name();
        walk(*o, path, out);
    }
    return out;
}

// Paths begin at `root`'s own name, even if it has parents, and a template is walked too.
std::vector<std::string> SceneFaults::under(const GameObject& root) {
    std::vector<std::string> out;
    std::string path = root.name();
    walk(root, path, out);
    return out;
}

}  // namespace bc
