#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameObject;
class TypeRegistry;

// A breakable prop: each bare-hand hit takes 25 while its health is above 1 (with a particle and a
// sound); the hit after it has reached 0 or less breaks it, its rotation tween topples it and the
// designers' event runs. Health above 0 and at most 1 holds it together for good.
class PropHealth : public Behaviour {
    BC_COMPONENT(PropHealth, Behaviour)
  public:
    static constexpr float kHitDamage = 25.f;

    float propHealth = 100.f;
    bool isDestroyed = false;
    AssetRef hitSound;
    Handle<GameObject> hitParticle;
    glm::vec3 particleOffset{0.f};
    EventList AfterDestroyed;

    void GetDamage();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
