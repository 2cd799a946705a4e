/*
 * Runs the rules attached to component types against built objects and gathers one line of text
 * for every fault. Both entry points leave the walk and the path text to ObjectPaths.
 */
#include "platform/data/SceneFaults.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPaths.h"

namespace bc {

namespace {

// Climbs from the component's own type through its bases, so a rule on a base type also judges
// derived components. The line still names the component's own type.
void check(const GameObject& o, const std::string& path, std::vector<std::string>& out) {
    for (const auto& c : o.components())
        for (const ComponentType* t = &c->type(); t; t = t->base)
            for (SceneCheck rule : t->sceneChecks)
                if (std::optional<std::string> fault = rule(*c))
                    out.push_back(path + ": " + c->type().name + ": " + *fault);
}

}  // namespace

std::vector<std::string> SceneFaults::in(const World& world) {
    std::vector<std::string> out;
    ObjectPaths::in(world, [&](const GameObject& o, const std::string& path) { check(o, path, out); });
    return out;
}

std::vector<std::string> SceneFaults::under(const GameObject& root) {
    std::vector<std::string> out;
    ObjectPaths::under(root, [&](const GameObject& o, const std::string& path) { check(o, path, out); });
    return out;
}

}  // namespace bc
