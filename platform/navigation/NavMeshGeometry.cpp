/*
 * Appends boxes and flat quads to a triangle soup, numbering new indices from the current vertex
 * count so that shapes can be added one after another.
 */
#include "platform/navigation/NavMeshGeometry.h"

namespace bc {

void NavMeshGeometry::addBox(const glm::vec3& center, const glm::vec3& size, const glm::quat& rotation) {
    const int base = static_cast<int>(vertices.size());
    const glm::vec3 h = size * 0.5f;
    // Each bit of i picks a side of one axis: 5 is binary 101, so +x, -y, +z. kFaces relies on
    // this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices.push_back(center + rotation * corner);
    }
    // Two triangles per face; corner bits are x = 1, y = 2, z = 4.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces)
        indices.insert(indices.end(),
                       {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

// The y of min and max is world z. With min below max the winding makes the normals point up.
void NavMeshGeometry::addQuad(const glm::vec2& min, const glm::vec2& max, float y) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(),
                    {{min.x, y, min.y}, {min.x, y, max.y}, {max.x, y, max.y}, {max.x, y, min.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace bc
