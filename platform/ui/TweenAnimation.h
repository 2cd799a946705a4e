#pragma once
#include <glm/glm.hpp>

#include "platform/reflect/FieldTypeOf.h"

namespace bc {

enum class TweenKind : int {
    Fade,   // the panel's CanvasGroup alpha, 0 to 1 opening
    Scale,  // the panel's scale, 0 to its own opening
    Slide,  // the panel's position, from its own plus `offset` to its own opening
};

// One of the two animations of a UITween. Closing plays it backwards: the panel ends faded out, scaled to
// nothing, or moved away by the offset.
struct TweenAnimation {
    BC_DESIGNER_STRUCT
    TweenKind kind = TweenKind::Scale;
    float duration = 0.25f;         // seconds, game or real as the tween says
    glm::vec2 offset{0.f, -720.f};  // Slide: canvas units from the panel's place
};

}  // namespace bc
