#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Color.h"

namespace bc {

class Component;

// A line a component shows in the inspector while its object is selected: a path through its waypoints,
// the links from a node to its neighbours. World space.
struct GizmoLine {
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};
    Color color{1.f, 1.f, 1.f, 1.f};
};

// Adds the component's lines to `out` (registered per type with TypeBuilder::gizmo).
using GizmoDraw = void (*)(const Component& component, std::vector<GizmoLine>& out);

}  // namespace bc
