#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameManager;
class TypeRegistry;

// A cash pickup: the player walking into its trigger adds `amount` through the level manager (which keeps
// its own limit), and the pickup goes.
class MoneyScript : public Behaviour {
    BC_COMPONENT(MoneyScript, Behaviour)
  public:
    float amount = 0.f;
    Handle<GameManager> gm;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
