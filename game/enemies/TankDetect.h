#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class TankAI;
class TypeRegistry;

// A vehicle's detection volume (a trigger below the vehicle): the player entering starts a firing rhythm
// and gives the turret its target; leaving takes both away.
class TankDetect : public Behaviour {
    BC_COMPONENT(TankDetect, Behaviour)
  public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    TankAI* tank();
    Handle<TankAI> tank_;
};

}  // namespace bc
