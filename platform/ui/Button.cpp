#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace bc {

bool Button::isInteractable() const {
    return interactable && attached() && isActiveAndEnabled() &&
           CanvasGroup::effective(gameObject()).interactable;
}

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

}  // namespace bc
