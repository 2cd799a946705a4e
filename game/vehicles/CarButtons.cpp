/*
 * Gives the car code null-tolerant access to the HUD's door buttons, looking up the needed
 * component on each call and keeping no state of its own.
 */
#include "game/vehicles/CarButtons.h"

#include "game/vehicles/CarDoorButton.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace bc {

void CarButtons::show(GameObject* button, bool shown) {
    if (button) button->setActive(shown);
}

void CarButtons::setPressable(GameObject* button, bool pressable) {
    if (Button* b = button ? button->getComponent<Button>() : nullptr) b->interactable = pressable;
}

// False also covers a null button and an object without a Button component.
bool CarButtons::pressable(const GameObject* button) {
    const Button* b = button ? button->getComponent<Button>() : nullptr;
    return b && b->interactable;
}

void CarButtons::pointAt(GameObject* button, GameObject* doorTrigger) {
    if (CarDoorButton* d = button ? button->getComponent<CarDoorButton>() : nullptr)
        d->currentCar = Handle<GameObject>(doorTrigger);
}

}  // namespace bc
