/*
 * Keeps component types by name for lookup and listing, with Behaviour present from the start.
 */
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace bc {

TypeRegistry::TypeRegistry() {
    types_[Behaviour::staticType().name] = &Behaviour::staticType();
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    // The map has no transparent hash, so the view is copied into a std::string key.
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::types() const {
    std::vector<const ComponentType*> v;
    for (auto& [n, t] : types_)
        v.push_back(t);
    // The map's order is unspecified; sorting by name makes the list repeatable.
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return v;
}

}  // namespace bc
