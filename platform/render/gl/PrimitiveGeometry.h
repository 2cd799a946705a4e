#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/PrimitiveMesh.h"

namespace bc {

// The triangles of one greybox shape at unit size (a one-metre box, sphere and capsule/cylinder of
// half-metre radius, the capsule and cylinder two metres tall, the plane ten metres square facing +Y),
// made once and scaled by each object's transform.
struct PrimitiveGeometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    static PrimitiveGeometry make(PrimitiveMesh mesh);
};

}  // namespace bc
