/*
 * Plays the throw sound when an animator state begins, then calls the player's fire and end
 * functions as the state's normalised time passes the set marks. Both callbacks first go through
 * player(), which finds the PlayerScript and gives null for any other character type, so they do
 * nothing there.
 */
#include "game/player/RangeThrowAttack_StateScript.h"

#include "game/player/PlayerScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void RangeThrowAttack_StateScript::reflect(TypeRegistry& r) {
    using T = RangeThrowAttack_StateScript;
    // The numbers repeat those of the enum in the header; change both together.
    r.enumeration<T::CharacterType>("RangeThrowAttack_StateScript.CharacterType",
                                    {{"Player", 0}, {"EnemyAlternate_AI", 1}});
    r.add<T>()
        .field<&T::startFire>("startFire")
        .field<&T::endFire>("endFire")
        .field<&T::allowMovementAt>("allowMovementAt")
        .field<&T::characterType>("characterType");
}

PlayerScript* RangeThrowAttack_StateScript::player(Animator& animator) {
    if (characterType != CharacterType::Player) return nullptr;
    // Looked up again only while the handle is empty.
    if (!owner_.player) owner_.player = animator.gameObject().getComponent<PlayerScript>();
    return owner_.player.get();
}

void RangeThrowAttack_StateScript::onStateEnter(Animator& animator, const StateInfo&, int) {
    const PlayerScript* ps = player(animator);
    if (!ps) return;
    const auto index = static_cast<std::size_t>(ps->CurrentEquippedThrowableWeapon);
    // An index of -1, or one past the end of the list, plays no sound.
    if (ps->CurrentEquippedThrowableWeapon < 0 || index >= ps->PlayerWeapons.size()) return;
    if (const PlayerWeaponObject* throwable = ps->PlayerWeapons[index].get())
        if (AudioSource* source = throwable->W_AudioSource.get()) source->play();
}

void RangeThrowAttack_StateScript::onStateUpdate(Animator& animator, const StateInfo& state, int) {
    PlayerScript* ps = player(animator);
    if (!ps) return;
    const float t = state.normalizedTime;
    // With startFire 0.3 and endFire 0.5, each update from 0.3 to 0.5 calls the fire function, and
    // an update at 0.6 calls the end.
    if (startFire <= t && t <= endFire)
        ps->ThrowBladesFire();
    else if (t > endFire)
        ps->ThrowWeaponAttack_End();
    // Every later update ends it again: the end is safe to repeat.
    if (t > allowMovementAt) ps->ThrowWeaponAttack_End();
}

}  // namespace bc
