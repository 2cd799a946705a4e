/*
 * Keeps a melee volume's trigger in step with the player's damage window and turns entries into
 * that trigger into blows. The controller's `meleeHitting` is the shared state: onPhysicsStep
 * copies it to the collider, and onTriggerEnter reads it again before calling ApplyDamage. An
 * enemy loses health by `damage`, while a prop is reached by operation name.
 */
#include "game/player/PlayerAttackCheck.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void PlayerAttackCheck::reflect(TypeRegistry& r) {
    using T = PlayerAttackCheck;
    // The numbers must stay equal to the values of the enum in the header.
    r.enumeration<T::HittingObject>(
        "PlayerAttackCheck.HittingObject",
        {{"rightHand", 0}, {"leftHand", 1}, {"rightFoot", 2}, {"leftFoot", 3}, {"specialMelee", 4}});
    r.add<T>()
        .field<&T::hittingObject>("hittingObject")
        .field<&T::ps>("ps")
        .field<&T::targetTags>("targetTags")
        .field<&T::damage>("damage")
        .field<&T::MeleeAttack_ID>("MeleeAttack_ID")
        .field<&T::isAvailable>("isAvailable")
        .field<&T::showBlood>("showBlood")
        .field<&T::activateRagdoll>("activateRagdoll")
        .field<&T::weaponSprite>("weaponSprite")
        .field<&T::attackClips>("attackClips")
        .op<&T::AttackSound>("AttackSound");
}

PlayerScript* PlayerAttackCheck::player() {
    if (!ps) ps = gameObject().getComponentInParent<PlayerScript>(true);
    return ps.get();
}

void PlayerAttackCheck::onEnable() {
    targets_.forget();
}

// Without a controller the collider keeps the state it has. The collider is looked up again at
// each step until one is found.
void PlayerAttackCheck::onPhysicsStep() {
    const PlayerScript* p = player();
    if (!p) return;
    if (!volume_.collider) volume_.collider = gameObject().getComponent<Collider>();
    Collider* volume = volume_.collider.get();
    if (volume && volume->enabled() != p->meleeHitting) volume->setEnabled(p->meleeHitting);
}

void PlayerAttackCheck::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (hittingObject != HittingObject::specialMelee || !targets_.has(world(), targetTags, o)) return;
    // The collider catches up with the window at a physics step, so an entry can arrive after
    // `meleeHitting` has gone false; this test rejects it.
    const PlayerScript* p = player();
    if (p && p->meleeHitting) ApplyDamage(o);
}

void PlayerAttackCheck::ApplyDamage(GameObject& o) {
    if (EnemyAI_Alternate* enemy = o.getComponent<EnemyAI_Alternate>()) {
        // Guarded for a moment after each blow: a volume entered twice in one swing hurts once.
        if (!enemy->canBeHit) return;
        enemy->SetCanBeHit();
        enemy->GetHit(damage, showBlood);
        return;
    }
    // Index 0 is the probe's single member, "GetDamage". The call passes null, so `damage` has no
    // effect on a prop.
    if (const ComponentProbe::Match prop = propDamage_.find(o)) prop.callWith(0, nullptr);
}

void PlayerAttackCheck::AttackSound() {
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (source && !source->isPlaying()) source->play();
}

}  // namespace bc
