/*
 * Runs onClick only while the flag, active state and canvas groups above allow it, and keeps the
 * UI service's key index current.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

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

void Button::bindKeys(KeyCode newKey, KeyCode newGamepadButton) {
    key = newKey;
    gamepadButton = newGamepadButton;
    // An unattached button only stores the keys here; onEnable registers them with the service
    // once it is enabled.
    if (UiSystem* ui = attached() ? world().service<UiSystem>() : nullptr) ui->refreshKeys(*this);
}

void Button::onEnable() {
    if (UiSystem* ui = world().service<UiSystem>()) ui->bindKeys(*this);
}

void Button::onDisable() {
    if (UiSystem* ui = world().service<UiSystem>()) ui->unbindKeys(*this);
}

}  // namespace bc
