#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class EnemyAI_Alternate;
class TypeRegistry;

// A trigger volume on an enemy's forearm (a fist) or on a melee weapon it holds. While the enemy's damage
// window is open, a listed target (normally the player) that comes into it is hurt once; leaving it turns
// the enemy to face the player.
class HitCheck final : public Behaviour {
    BC_COMPONENT(HitCheck, Behaviour)
  public:
    enum class AttackType : int { Hand2Hand = 0, MeleeWeapon = 1 };

    AttackType Attack_Type = AttackType::Hand2Hand;
    float Weapon_ReHit_Time = 0.f;
    float Weapon_Attack_Range = 0.f;
    std::vector<std::string> MeleeWeapon_Animation;  // the two blows' animator triggers
    bool hasWeapon = false;
    Handle<EnemyAI_Alternate> eai;
    std::vector<std::string> HitObjectTags;
    int damage = 0;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(TypeRegistry& r);

    // Damage to the player goes through its character controller, with the controller's hit reaction
    // (CustomDamage) where it has one.
    template <class Controller>
    static void hurt(Controller& c, int amount) {
        if constexpr (requires { c.CustomDamage(amount); })
            c.CustomDamage(amount);
        else
            c.TakeDamage(static_cast<float>(amount));
    }

  private:
    bool listed(const GameObject& o);

    // The tag ids of HitObjectTags, looked up at the first contact; a copy looks up its own.
    struct Tags {
        std::vector<int> ids;
        bool found = false;
    };
    FreshOnCopy<Tags> tags_;
};

}  // namespace bc
