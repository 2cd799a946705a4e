#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

// A strip through a list of points (aim lines, ropes, the route on the map), its width going from
// startWidth at the first point to endWidth at the last. Points are world positions, or positions in the
// object's space when useWorldSpace is off; a loop joins the last point back to the first.
class LineRenderer final : public Behaviour {
    BC_COMPONENT(LineRenderer, Behaviour)
  public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color{1.f, 1.f, 1.f, 1.f};
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows or shrinks the list; new points sit at the origin.
    void setPositionCount(int count);
    // Out-of-range indices do nothing (and read as the origin).
    void setPosition(int index, const glm::vec3& position);
    glm::vec3 position(int index) const;
    // The point in world space, whatever space the list is in.
    glm::vec3 worldPosition(int index) const;
    // The width at a fraction 0-1 of the way along the points.
    float widthAt(float t) const;
};

}  // namespace bc
