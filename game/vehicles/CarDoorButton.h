#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace bc {

class GameManager;
class TypeRegistry;

// On the HUD's enter, exit and pick-lock buttons: what a press does to the car whose door trigger the
// button points at (`currentCar`, set by the trigger), or for the exit button to the car being driven.
class CarDoorButton : public Behaviour {
    BC_COMPONENT(CarDoorButton, Behaviour)
  public:
    Handle<GameObject> currentCar;  // the door trigger (its EnterCar) the button acts on
    Handle<GameManager> gm;

    void onStart() override;
    // Enter (true) or leave (false) the car: the button is not pressable until the transition ends.
    void enterexit(bool val);
    // Spends one lock pick to open the car; nothing without one.
    void PickCarLock();

    static void reflect(TypeRegistry& r);

  private:
    GameManager* manager();
};

}  // namespace bc
