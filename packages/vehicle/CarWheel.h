#pragma once
#include "platform/reflect/FieldTypeOf.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/GameObject.h"

namespace bc {

// One wheel of a car: the child object that shows it (placed, steered and spun by the controller; its
// local position at load is where the suspension hangs it from), whether it steers and whether the
// engine drives it.
struct CarWheel {
    BC_DESIGNER_STRUCT
    Handle<GameObject> wheel;
    bool steers = false;
    bool driven = false;
};

}  // namespace bc
