/*
 * Keeps a box as two corners that start inverted, so the first point encapsulated becomes both min
 * and max without a special case.
 */
#pragma once
#include <glm/glm.hpp>

namespace bc {

// An axis-aligned box in world space. The empty box has min > max and grows with encapsulate.
struct Bounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return empty() ? glm::vec3(0.f) : max - min; }
    glm::vec3 extents() const { return size() * 0.5f; }
    void encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Bounds& b) {
        // An empty box's inverted corners, taken as points, would stretch this one to 1e30 on
        // every axis.
        if (b.empty()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& b) const {
        // Boxes that only touch count as meeting: x ranges 0 to 1 and 1 to 2 overlap at 1.
        return !empty() && !b.empty() && min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y &&
               b.min.y <= max.y && min.z <= b.max.z && b.min.z <= max.z;
    }
};

}  // namespace bc
