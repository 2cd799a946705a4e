#pragma once

#include "platform/render/PrimitiveMesh.h"

namespace bc {

// How finely a round greybox shape is tessellated. A far sphere a few pixels across needs a tenth of the
// vertices of a near one, and on a software driver vertices are most of a frame's cost.
enum class MeshDetail : int { Full, Medium, Low };
inline constexpr int kMeshDetailLevels = 3;

// Boxes and planes are flat: one level serves every distance.
inline constexpr bool hasDetailLevels(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Cylinder;
}

}  // namespace bc
