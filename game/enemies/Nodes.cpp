#include "game/enemies/Nodes.h"

#include <optional>
#include <string>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

namespace {

// A node nobody can walk on from strands its pedestrian there.
std::optional<std::string> hasANeighbour(const Component& c) {
    const auto& n = static_cast<const Nodes&>(c);
    for (const Handle<GameObject>& h : n.connect_Nodes)
        if (h) return std::nullopt;
    return "connect_Nodes lists no neighbour: a pedestrian placed here cannot walk on and stands still";
}

// A selected node shows its links in blue.
void linksToNeighbours(const Component& c, std::vector<GizmoLine>& out) {
    const auto& n = static_cast<const Nodes&>(c);
    const glm::vec3 from = n.gameObject().transform().position();
    for (const Handle<GameObject>& h : n.connect_Nodes)
        if (const GameObject* to = h.get())
            out.push_back({from, to->transform().position(), Color{0.f, 0.f, 1.f, 1.f}});
}

}  // namespace

void Nodes::reflect(TypeRegistry& r) {
    r.add<Nodes>()
        .field<&Nodes::connect_Nodes>("connect_Nodes")
        .sceneCheck(hasANeighbour)
        .gizmo(linksToNeighbours);
}

}  // namespace bc
