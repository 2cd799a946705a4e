#pragma once

namespace bc {

// The greybox shapes everything is drawn with, each one metre across at scale 1 (the plane: ten metres
// square, facing +Y; the capsule and cylinder: two metres tall along Y).
enum class PrimitiveMesh : int { Box, Sphere, Capsule, Cylinder, Plane };

}  // namespace bc
