#pragma once
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class TypeRegistry;

// A thrown blade, on the blade's own trigger body. It strikes the first enemy or player it meets and is
// spent; an enemy that has not noticed the player dies of it.
class NinjaBlades : public Behaviour {
    BC_COMPONENT(NinjaBlades, Behaviour)
  public:
    // What an enemy that knows of the player takes; an unaware one takes kUnawareDamage.
    int damageAmnt = 0;
    // Seconds a blade that meets nothing flies before it is gone.
    float lifeTime = 5.f;

    static constexpr int kUnawareDamage = 200;
    static constexpr int kPlayerDamage = 20;
    // Thrown blades fly straight at this speed (m/s).
    static constexpr float kSpeed = 20.f;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    Routine DestroyBlade();

    static void reflect(TypeRegistry& r);

  private:
    void spend();

    // Looked up on the first contact: a copy looks again.
    struct Names {
        bool found = false;
        int enemyTag = -1;
        int playerTag = -1;
        int wallLayer = -1;
    };
    FreshOnCopy<Names> names_;
    bool spent_ = false;
};

}  // namespace bc
