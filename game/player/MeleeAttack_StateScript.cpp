/*
 * Turns the progress of an attack animation into calls on the character that owns the animator.
 * The animator calls in on state entry and on each update, and characterType picks the player's or
 * the enemy's path. The owner is found on the animated object at the first update and kept in a
 * handle; until one is found, updates do nothing.
 */
#include "game/player/MeleeAttack_StateScript.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/player/PlayerScript.h"
#include "platform/animation/Animator.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {
const int kMeleeAttackId = Animator::parameterId("MeleeAttackID");
}

void MeleeAttack_StateScript::reflect(TypeRegistry& r) {
    using T = MeleeAttack_StateScript;
    r.enumeration<T::CharacterType>("MeleeAttack_StateScript.CharacterType",
                                    {{"Player", 0}, {"EnemyAlternate_AI", 1}});
    r.add<T>()
        .field<&T::startDamage>("startDamage")
        .field<&T::endDamage>("endDamage")
        .field<&T::allowMovementAt>("allowMovementAt")
        .field<&T::characterType>("characterType");
}

// An enemy's id is left as it is.
void MeleeAttack_StateScript::onStateEnter(Animator& animator, const StateInfo&, int) {
    // The attack is under way: the id that started it must not start it again.
    if (characterType == CharacterType::Player) animator.setInteger(kMeleeAttackId, 0);
}

void MeleeAttack_StateScript::onStateUpdate(Animator& animator, const StateInfo& state, int) {
    if (characterType == CharacterType::Player)
        updatePlayer(animator, state.normalizedTime);
    else
        updateEnemy(animator, state.normalizedTime);
}

// With startDamage 0.2, endDamage 0.5 and allowMovementAt 0.8, time 0.1 makes no call, 0.3 opens
// the window, 0.6 closes it, and 0.9 closes it and ends the attack. Both window bounds are
// inclusive.
void MeleeAttack_StateScript::updatePlayer(Animator& animator, float t) {
    PlayerScript* player = owner_.player.get();
    if (!player) {
        player = animator.gameObject().getComponent<PlayerScript>();
        if (!player) return;
        owner_.player = player;
    }
    if (startDamage <= t && t <= endDamage)
        player->SetMeleeHittingTrue();
    else if (t > endDamage)
        player->SetMeleeHittingFalse();
    // Every later update ends it again: the end is safe to repeat.
    if (t > allowMovementAt) player->MeleeAttack_End();
}

// Same window as the player's, but no end call follows. The last test wins over the first: with a
// window of 0.2 to 0.6 and allowMovementAt 0.4, time 0.5 opens the window and shuts it again
// within the same update.
void MeleeAttack_StateScript::updateEnemy(Animator& animator, float t) {
    EnemyAI_Alternate* enemy = owner_.enemy.get();
    if (!enemy) {
        enemy = animator.gameObject().getComponent<EnemyAI_Alternate>();
        if (!enemy) return;
        owner_.enemy = enemy;
    }
    if (startDamage <= t && t <= endDamage)
        enemy->SetMeleeHittingTrue();
    else if (t > endDamage)
        enemy->SetMeleeHittingFalse();
    // Past the blow the window stays shut, whatever opened it since.
    if (t > allowMovementAt) enemy->SetMeleeHittingFalse();
}

}  // namespace bc
