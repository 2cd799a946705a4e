/*
 * Works out a graphic's draw colour; an unattached one keeps its own alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace bc {

Color Graphic::drawColor() const {
    Color c = color;
    if (attached()) c.a *= CanvasGroup::effective(gameObject()).alpha;
    return c;
}

}  // namespace bc
