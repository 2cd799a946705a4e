#include "game/enemies/Nodes.h"

#include <optional>
#include <string>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

// A node nobody can walk on from strands its pedestrian there.
std::optional<std::string> hasANeighbour(const Component& c) {
    const auto& n = static_cast<const Nodes&>(c);
    for (const Handle<GameObject>& h : n.connect_Nodes)
        if (h) return std::nullopt;
    return "connect_Nodes lists no neighbour: a pedestrian placed here cannot walk on and stands still";
}

}  // namespace

void Nodes::reflect(TypeRegistry& r) {
    r.add<Nodes>().field<&Nodes::connect_Nodes>("connect_Nodes").sceneCheck(hasANeighbour);
}

}  // namespace bc
