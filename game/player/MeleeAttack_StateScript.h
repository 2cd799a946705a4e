#pragma once
#include "platform/animation/StateBehaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class EnemyAI_Alternate;
class PlayerScript;
class TypeRegistry;

// On each melee attack state of an animator graph, the player's or an enemy's: opens the damaging window
// of the character that owns the animator between `startDamage` and `endDamage` (normalised times of the
// state) and, past `allowMovementAt`, counts the attack as over.
class MeleeAttack_StateScript final : public StateBehaviour {
    BC_COMPONENT(MeleeAttack_StateScript, StateBehaviour)
  public:
    enum class CharacterType { Player = 0, EnemyAlternate_AI = 1 };

    float startDamage = 0.f;
    float endDamage = 0.f;
    float allowMovementAt = 0.f;
    CharacterType characterType = CharacterType::Player;

    void onStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void onStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

    static void reflect(TypeRegistry& r);

  private:
    void updatePlayer(Animator& animator, float t);
    void updateEnemy(Animator& animator, float t);

    // The player's or the enemy's controller, found once on the animated object; a copy finds its own.
    struct Owner {
        Handle<PlayerScript> player;
        Handle<EnemyAI_Alternate> enemy;
    };
    FreshOnCopy<Owner> owner_;
};

}  // namespace bc
