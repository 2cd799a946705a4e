#pragma once
#include "platform/reflect/FieldTypeOf.h"

namespace bc {

enum class ParticleShapeType : int { Cone, Sphere };

// Where particles start and which way they fly. Cone: from a disc of `radius` across the object's XY
// plane, along +Z, spread out to `angle` degrees at the disc's rim. Sphere: from inside a ball of `radius`,
// straight outwards.
struct ParticleShape {
    BC_DESIGNER_STRUCT
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.f;
    float radius = 1.f;
};

}  // namespace bc
