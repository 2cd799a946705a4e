#pragma once
#include "platform/animation/StateBehaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class PlayerScript;
class TypeRegistry;

// On each throw state of the player's animator graph: the selected throwable's sound as the throw begins,
// its release between `startFire` and `endFire` (normalised times of the state), and the end of the throw
// once past `endFire` or `allowMovementAt`.
class RangeThrowAttack_StateScript final : public StateBehaviour {
    BC_COMPONENT(RangeThrowAttack_StateScript, StateBehaviour)
  public:
    enum class CharacterType { Player = 0, EnemyAlternate_AI = 1 };

    float startFire = 0.f;
    float endFire = 0.f;
    float allowMovementAt = 0.f;
    CharacterType characterType = CharacterType::Player;  // enemies do not throw: only Player acts

    void onStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void onStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

    static void reflect(TypeRegistry& r);

  private:
    PlayerScript* player(Animator& animator);

    // The player controller, found once on the animated object; a copy finds its own.
    struct Owner {
        Handle<PlayerScript> player;
    };
    FreshOnCopy<Owner> owner_;
};

}  // namespace bc
