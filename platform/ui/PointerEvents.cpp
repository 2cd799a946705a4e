#include "platform/ui/PointerEvents.h"

#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

namespace bc {

void PointerEvents::pointerDown() {
    if (!isActiveAndEnabled()) return;
    ++presses_;
    onDown.invoke();
}

void PointerEvents::pointerUp() {
    if (presses_ == 0) return;
    --presses_;
    onUp.invoke();
}

void PointerEvents::Press() {
    if (UiSystem* ui = world().service<UiSystem>())
        ui->press(gameObject());
    else
        pointerDown();
}

void PointerEvents::Release() {
    if (UiSystem* ui = world().service<UiSystem>())
        ui->release(gameObject());
    else
        pointerUp();
}

void PointerEvents::bindKeys(KeyCode newKey, KeyCode newGamepadButton) {
    // The old key's release would never be looked for: let go now.
    if (keyHeld_) {
        keyHeld_ = false;
        pointerUp();
    }
    key = newKey;
    gamepadButton = newGamepadButton;
    if (UiSystem* ui = attached() ? world().service<UiSystem>() : nullptr) ui->refreshKeys(*this);
}

void PointerEvents::onEnable() {
    if (UiSystem* ui = world().service<UiSystem>()) ui->bindKeys(*this);
}

void PointerEvents::onDisable() {
    // Let the UI forget these presses first, so it does not send a second up when the pointer lifts.
    if (UiSystem* ui = world().service<UiSystem>()) {
        ui->forgetPresses(*this);
        ui->unbindKeys(*this);
    }
    keyHeld_ = false;
    while (presses_ > 0) {
        --presses_;
        onUp.invoke();
    }
}

}  // namespace bc
