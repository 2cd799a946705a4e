#pragma once
#include <string>
#include <vector>

#include "game/core/TagList.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class Transform;
class TypeRegistry;

// A thrown explosive (grenade, smoke bomb, Molotov cocktail, C4), on the thrown object. The player's throw
// reads its kind to choose the launch: a smoke bomb is dropped, the others are lobbed at the target.
// `detonateDelay` after its first frame it leaves its effect where it lies and switches its sphere trigger
// on as the blast volume for 0.1 s: grenades and C4 hurt the listed enemies inside, a smoke bomb blinds
// them; a Molotov's fire is its effect's business.
class GenericExplosion : public Behaviour {
    BC_COMPONENT(GenericExplosion, Behaviour)
  public:
    enum class ItemType { Grenade = 0, SmokeBomb = 1, Moltov = 2, C4 = 3 };

    ItemType itemType = ItemType::Grenade;
    AssetRef ExplosionParticle;  // a template
    int damage = 0;
    float detonateDelay = 0.f;
    std::vector<std::string> HitObjectTags;
    Handle<Transform> _transform;

    static constexpr float kBlastTime = 0.1f;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    Routine Detonate(float delay);

    static void reflect(TypeRegistry& r);

  private:
    TagList tags_;
};

}  // namespace bc
