#pragma once
#include <glm/glm.hpp>

#include "platform/reflect/FieldTypeOf.h"
#include "platform/runtime/Handle.h"

namespace bc {
class GameObject;
}

namespace bc::test {

// A designer struct, with a reference inside so that lists of structs get re-pointed too.
struct Waypoint {
    BC_DESIGNER_STRUCT
    glm::vec3 point{0.f};
    float wait = 0.f;
    Handle<GameObject> marker;
};

}  // namespace bc::test
