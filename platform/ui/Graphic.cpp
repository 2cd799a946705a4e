#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace bc {

Color Graphic::drawColor() const {
    Color c = color;
    if (!attached()) return c;
    c.a *= CanvasGroup::effective(gameObject()).alpha;
    // The button's own graphic, or a label straight under it.
    const Button* button = gameObject().getComponent<Button>();
    if (!button)
        if (const Transform* up = gameObject().transform().parent()) button = up->gameObject().getComponent<Button>();
    if (button && !button->interactable) {
        const Color& t = button->disabledTint;
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

}  // namespace bc
