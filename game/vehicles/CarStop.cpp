/*
 * Shows the exit button when a collider tagged "PlayerCar" enters the volume and hides it when one
 * leaves; other colliders are ignored, and an unset button is tolerated.
 */
#include "game/vehicles/CarStop.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void CarStop::reflect(TypeRegistry& r) {
    r.add<CarStop>().field<&CarStop::carDoorButton>("carDoorButton").expected();
}

void CarStop::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    if (GameObject* b = carDoorButton.get()) b->setActive(true);
}

void CarStop::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("PlayerCar")) return;
    if (GameObject* b = carDoorButton.get()) b->setActive(false);
}

}  // namespace bc
