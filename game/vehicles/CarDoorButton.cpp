/*
 * Turns presses on the HUD's door buttons into actions on a car's door trigger. Entering copies
 * this button's target into the game manager, and leaving reads it back from there, so the exit
 * button needs no target of its own beforehand. The swap itself is left to the trigger's EnterCar.
 */
#include "game/vehicles/CarDoorButton.h"

#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/vehicles/CarButtons.h"
#include "game/vehicles/EnterCar.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

void CarDoorButton::reflect(TypeRegistry& r) {
    r.add<CarDoorButton>()
        .field<&CarDoorButton::currentCar>("currentCar")
        .field<&CarDoorButton::gm>("gm")
        .op<&CarDoorButton::enterexit>("enterexit")
        .op<&CarDoorButton::PickCarLock>("PickCarLock");
}

void CarDoorButton::onStart() {
    manager();
}

// Looked up on first need and then kept, so a press does not depend on onStart having run.
GameManager* CarDoorButton::manager() {
    if (!gm) gm = Handle<GameManager>(GameManager::find(world()));
    return gm.get();
}

void CarDoorButton::PickCarLock() {
    GameManager* m = manager();
    GameObject* door = currentCar.get();
    EnterCar* car = door ? door->getComponent<EnterCar>() : nullptr;
    // Everything is checked before the pick is spent, so a press without a valid car costs
    // nothing.
    if (!m || m->lockpickCount <= 0 || !car) return;
    m->RemoveLockPick(1);
    car->isLocked = false;
    if (AudioSource* sound = door->getComponent<AudioSource>()) sound->play();
    const UIController* hud = car->uicontroller.get();
    if (!hud) hud = m->uicontroller.get();
    if (hud) {
        CarButtons::show(hud->LockPick_UI.get(), false);
        CarButtons::setPressable(hud->EnterCarDoor_UI.get(), true);  // picked open: available or not
    }
}

void CarDoorButton::enterexit(bool val) {
    // Greyed before the car is asked, which stops a second press; a transition that runs makes the
    // door buttons pressable again.
    CarButtons::setPressable(&gameObject(), false);
    GameManager* m = manager();
    if (val) {
        if (m) m->currentCar = currentCar;
        if (const GameObject* door = currentCar.get())
            if (const Transform* part = door->transform().parent())
                if (AudioSource* sound = part->gameObject().getComponent<AudioSource>()) sound->play();
    } else if (m) {
        currentCar = m->currentCar;
    }
    GameObject* door = currentCar.get();
    if (EnterCar* car = door ? door->getComponent<EnterCar>() : nullptr) car->EnterExitCar(val);
}

}  // namespace bc
