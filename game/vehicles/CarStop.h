#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace bc {

class TypeRegistry;

// A place where the player may get out: a car tagged "PlayerCar" driving into the volume shows the HUD's
// exit button, driving out hides it.
class CarStop : public Behaviour {
    BC_COMPONENT(CarStop, Behaviour)
  public:
    Handle<GameObject> carDoorButton;  // the HUD's exit button

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
