#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshDetail.h"
#include "platform/render/PrimitiveMesh.h"

namespace bc {

// The triangles of one greybox shape at unit size (a one-metre box, sphere and capsule/cylinder of
// half-metre radius, the capsule and cylinder two metres tall, the plane ten metres square facing +Y),
// made once per detail level and scaled by each object's transform. Boxes and planes are the same at
// every level.
struct PrimitiveGeometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // Segments round the Y axis and rings from pole to pole (an even number: half for each cap).
    struct Tessellation {
        int segments, rings;
    };
    static Tessellation tessellation(MeshDetail detail);
    static PrimitiveGeometry make(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);
};

}  // namespace bc
