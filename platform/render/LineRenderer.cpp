/*
 * Holds a line's points behind bounds-checked access and derives world positions and widths from
 * them.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace bc {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the list instead of wrapping to a huge size.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

glm::vec3 LineRenderer::position(int index) const {
    if (index < 0 || index >= positionCount()) return glm::vec3(0.f);
    return positions[static_cast<std::size_t>(index)];
}

glm::vec3 LineRenderer::worldPosition(int index) const {
    const glm::vec3 p = position(index);
    // Without an object there is no transform to apply, so the point comes back as stored.
    return useWorldSpace || !attached() ? p : transform().transformPoint(p);
}

float LineRenderer::widthAt(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    // From 0.1 to 0.5, t = 0.25 gives 0.2.
    return startWidth + (endWidth - startWidth) * t;
}

}  // namespace bc
