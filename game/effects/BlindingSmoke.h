#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A smoke cloud that blinds the player standing in it: while its particles are out, a player within
// `radius` of it has the main camera's picture blurred (PlayerScreenEffects) until a moment after leaving.
class BlindingSmoke : public Behaviour {
    BC_COMPONENT(BlindingSmoke, Behaviour)
  public:
    float radius = 4.5f;
    float linger = 0.2f;  // seconds the blindness outlasts each frame in the smoke

    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    Handle<GameObject> player_;  // looked up by tag once
    bool looked_ = false;
};

}  // namespace bc
