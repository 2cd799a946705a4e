/*
 * Turns trigger contacts into blows on the player. A contact counts only if the object's tag is
 * listed, the owning enemy's `hitting` window is open, the victim is alive, and the enemy's attack
 * type matches this volume. The window is shared by all volumes of that enemy, so one landed blow
 * closes it for the others too.
 */
#include "game/enemies/HitCheck.h"

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void HitCheck::reflect(TypeRegistry& r) {
    r.enumeration<AttackType>("HitCheck.AttackType", {{"Hand2Hand", 0}, {"MeleeWeapon", 1}});
    r.add<HitCheck>()
        .field<&HitCheck::Attack_Type>("Attack_Type")
        .field<&HitCheck::Weapon_ReHit_Time>("Weapon_ReHit_Time")
        .field<&HitCheck::Weapon_Attack_Range>("Weapon_Attack_Range")
        .field<&HitCheck::MeleeWeapon_Animation>("MeleeWeapon_Animation")
        .field<&HitCheck::hasWeapon>("hasWeapon")
        .field<&HitCheck::eai>("eai")
        .expected()
        .field<&HitCheck::HitObjectTags>("HitObjectTags")
        .field<&HitCheck::damage>("damage");
}

bool HitCheck::listed(const GameObject& o) {
    // Names are resolved once, so tags added to HitObjectTags after the first contact have no
    // effect.
    if (!tags_.found) {
        tags_.found = true;
        for (const std::string& t : HitObjectTags)
            tags_.ids.push_back(world().tagId(t));
    }
    for (int id : tags_.ids)
        if (id >= 0 && id == o.tagId()) return true;
    return false;
}

void HitCheck::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!listed(o)) return;
    EnemyAI_Alternate* enemy = eai.get();
    if (!enemy || !enemy->hitting) return;
    ThirdPersonController* victim = o.getComponent<ThirdPersonController>();
    if (!victim || victim->currentHealth <= 0.f) return;
    using Attack = EnemyAI_Alternate::ATTACK_TYPE;
    // Both sides must agree: a fist that brushes the player during a weapon swing does no damage.
    const bool fists =
        enemy->Current_Attack_Type == Attack::HandToHand && Attack_Type == AttackType::Hand2Hand;
    const bool blade =
        enemy->Current_Attack_Type == Attack::MeleeWeapon && Attack_Type == AttackType::MeleeWeapon;
    if (!fists && !blade) return;
    hurt(*victim, damage);
    // One blow per contact: the attack state opens the window again for the next one.
    enemy->hitting = false;
}

void HitCheck::onTriggerExit(Collider& other) {
    GameObject& o = other.gameObject();
    if (!listed(o)) return;
    EnemyAI_Alternate* enemy = eai.get();
    if (!enemy) return;
    const GameManager* gm = enemy->gameManager.get();
    // Without a known player, the enemy turns to whatever left the volume.
    const GameObject* player = gm && gm->player ? gm->player.get() : &o;
    Transform& body = enemy->transform();
    const glm::vec3 at = player->transform().position();
    // Aiming at the enemy's own height turns it about the vertical only, so it doesn't tilt.
    body.lookAt(glm::vec3(at.x, body.position().y, at.z));
}

}  // namespace bc
