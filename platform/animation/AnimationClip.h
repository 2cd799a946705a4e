#pragma once
#include <string>

#include "platform/reflect/FieldTypeOf.h"

namespace bc {

// One clip of a legacy clip player, as designers list them.
struct AnimationClip {
    BC_DESIGNER_STRUCT
    std::string name;
    float length = 1.f;  // seconds at speed 1
    float speed = 1.f;   // settable at run time (LegacyAnimation::setClipSpeed)
    bool loop = false;
};

}  // namespace bc
