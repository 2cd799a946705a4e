#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class EnemyAI_Alternate;
class SphereCollider;
class TypeRegistry;

// A patch of fire (a Molotov's): its trigger sphere spreads from `startRadius` to `endRadius` over
// `spreadTime`; the listed enemies inside burn (`ContinuousDamage`, `damage` every `interval`) until they
// leave or the fire goes out after `burnTime`.
class FireZone : public Behaviour {
    BC_COMPONENT(FireZone, Behaviour)
  public:
    int damage = 5;
    float interval = 0.5f;
    float startRadius = 1.f;
    float endRadius = 3.f;
    float spreadTime = 2.f;
    float burnTime = 6.f;
    std::vector<std::string> HitObjectTags;

    void onStart() override;
    void onPhysicsStep() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

  private:
    EnemyAI_Alternate* burnable(Collider& other);
    void goOut();

    TagList tags_;
    Handle<SphereCollider> sphere_;
    std::vector<Handle<EnemyAI_Alternate>> burning_;
    float age_ = 0.f;
    bool out_ = false;
};

}  // namespace bc
