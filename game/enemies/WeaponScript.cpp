/*
 * Plays a gun's shot sound and shows its muzzle flash, and links the gun to the enemy controller
 * above it. The controller is looked up at start and again on demand, and its attack type and
 * death flag decide what Fire shows.
 */
#include "game/enemies/WeaponScript.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

std::optional<std::string> gunWithController(const Component& c) {
    // The search includes hidden objects, as controller() does, so a gun that is not yet equipped
    // is not reported by mistake.
    if (c.gameObject().getComponentInParent<EnemyAI_Alternate>(true)) return std::nullopt;
    return "no EnemyAI_Alternate on this object or above it: the gun has nobody to fire it";
}

}  // namespace

void WeaponScript::reflect(TypeRegistry& r) {
    r.add<WeaponScript>()
        .field<&WeaponScript::eai>("eai")
        .field<&WeaponScript::damage>("damage")
        .field<&WeaponScript::Weapon_Attack_Range>("Weapon_Attack_Range")
        .field<&WeaponScript::attack_Per_Busts>("attack_Per_Busts")
        .field<&WeaponScript::remainingBurst>("remainingBurst")
        .field<&WeaponScript::fireRate>("fireRate")
        .field<&WeaponScript::hasWeapon>("hasWeapon")
        .field<&WeaponScript::projectile_prefab>("projectile_prefab")
        .field<&WeaponScript::fireSound>("fireSound")
        .field<&WeaponScript::muzzleFlash>("muzzleFlash")
        .op<&WeaponScript::Fire>("Fire")
        .sceneCheck(gunWithController);
}

// A link already set is kept; while there is none, each call repeats the search.
EnemyAI_Alternate* WeaponScript::controller() {
    // Guns hang hidden under the forearm until equipped, so the search looks through hidden objects.
    if (!eai) eai = gameObject().getComponentInParent<EnemyAI_Alternate>(true);
    return eai.get();
}

void WeaponScript::onStart() {
    controller();
}

void WeaponScript::Fire() {
    // The sound comes before the controller is checked, so it plays even when the gun has no
    // controller or the enemy is using another attack type.
    if (!fireSound.empty())
        if (AudioSource* source = gameObject().getComponent<AudioSource>())
            source->playOneShot(fireSound.path);
    const EnemyAI_Alternate* enemy = controller();
    if (!enemy || enemy->Current_Attack_Type != EnemyAI_Alternate::ATTACK_TYPE::RangedWeapon) return;
    // The flash puts itself out; a dead gunman's last shot shows none.
    if (GameObject* flash = muzzleFlash.get()) flash->setActive(!enemy->isDead);
}

}  // namespace bc
