/*
 * Turns a held trigger into continuous damage on the enemies inside a volume. Pressing schedules
 * FireStart, which enables the collider after a delay; contacts then enter enemies in
 * EnemiesInRange and start their damage through burn(). Leaving the volume stops it for one enemy,
 * letting go for all those still listed. The list is therefore the record of whose damage has to
 * be stopped, and the amount comes from the weapon in PWO.
 */
#include "game/player/RW_SpecialAttackManager.h"

#include <algorithm>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void RW_SpecialAttackManager::reflect(TypeRegistry& r) {
    using T = RW_SpecialAttackManager;
    r.add<T>()
        .field<&T::PWO>("PWO")
        .field<&T::DamageSpeed>("DamageSpeed")
        .field<&T::SpecialFx>("SpecialFx")
        .field<&T::TriggerTags>("TriggerTags")
        .field<&T::EnemiesInRange>("EnemiesInRange")
        .op<&T::UseWeapon>("UseWeapon")
        .op<&T::FireStart>("FireStart");
}

// The player is reached through the weapon, so without PWO, or before its PS is set, this is null
// and UseWeapon leaves the player's part out.
PlayerScript* RW_SpecialAttackManager::player() const {
    const PlayerWeaponObject* w = PWO.get();
    return w ? w->PS.get() : nullptr;
}

void RW_SpecialAttackManager::UseWeapon(bool isUsing) {
    PlayerScript* ps = player();
    if (isUsing) {
        if (ps) ps->isflamthrowing = false;
        setFlameSpace(true);
        invoke("FireStart", kFireDelay);
        return;
    }
    // A tap shorter than the delay must not light the volume after the button is up.
    cancelInvoke("FireStart");
    setFlameSpace(false);
    if (ps) {
        ps->isflamthrowing = true;
        if (ParticleSystem* flames = ps->flamthrow.get()) flames->stop(true);
    }
    if (ParticleSystem* fx = SpecialFx.get()) fx->stop(true);
    // Handles are tested because a listed enemy may have gone while in the flames. The list is
    // emptied before the volume is disabled, so an exit reported after that finds nobody to stop a
    // second time.
    for (const Handle<EnemyAI_Alternate>& h : EnemiesInRange)
        if (EnemyAI_Alternate* enemy = h.get()) burn(*enemy, false);
    EnemiesInRange.clear();
    setVolume(false);
}

void RW_SpecialAttackManager::FireStart() {
    setVolume(true);
}

void RW_SpecialAttackManager::setVolume(bool on) {
    if (Collider* volume = gameObject().getComponent<Collider>()) volume->setEnabled(on);
}

void RW_SpecialAttackManager::setFlameSpace(bool local) {
    // Held, the flames move with the nozzle; let go, what was breathed stays where it is and dies out.
    ParticleSystem* fx = SpecialFx.get();
    if (!fx) return;
    const ParticleSimulationSpace space =
        local ? ParticleSimulationSpace::Local : ParticleSimulationSpace::World;
    // Effects on child objects are switched along with the main one, so the parts of the flame do
    // not drift apart.
    for (ParticleSystem* p : fx->gameObject().getComponentsInChildren<ParticleSystem>(true))
        p->setSimulationSpace(space);
}

// Starts or stops the damage with the same call, told apart by `on`. Amount and blood are read
// from the weapon at that moment; a later change to the weapon is not passed on to an enemy
// already burning.
void RW_SpecialAttackManager::burn(EnemyAI_Alternate& enemy, bool on) const {
    const PlayerWeaponObject* w = PWO.get();
    if (!w) return;
    enemy.ContinuousDamage(on, w->W_DamageAmount, DamageSpeed, w->W_ShowBlood);
}

// Tags are turned into ids at the first contact, and names the world does not know are dropped.
// Later changes to TriggerTags have no effect on this component.
EnemyAI_Alternate* RW_SpecialAttackManager::listedEnemy(GameObject& o) {
    if (!tags_.found) {
        tags_.found = true;
        tags_.ids.clear();
        for (const std::string& tag : TriggerTags)
            if (const int id = world().tagId(tag); id >= 0) tags_.ids.push_back(id);
    }
    if (std::find(tags_.ids.begin(), tags_.ids.end(), int(o.tagId())) == tags_.ids.end()) return nullptr;
    return o.getComponent<EnemyAI_Alternate>();
}

void RW_SpecialAttackManager::onTriggerEnter(Collider& other) {
    EnemyAI_Alternate* enemy = listedEnemy(other.gameObject());
    // Without a weapon burn() would do nothing, so the enemy is neither listed nor marked as on
    // fire.
    if (!enemy || !PWO) return;
    const auto in = [&](const Handle<EnemyAI_Alternate>& h) { return h.get() == enemy; };
    // An enemy with several colliders can enter more than once; it is listed once and its damage
    // started once.
    if (std::any_of(EnemiesInRange.begin(), EnemiesInRange.end(), in)) return;
    EnemiesInRange.emplace_back(enemy);
    enemy->fire = true;
    burn(*enemy, true);
}

void RW_SpecialAttackManager::onTriggerExit(Collider& other) {
    EnemyAI_Alternate* enemy = listedEnemy(other.gameObject());
    if (!enemy) return;
    const auto at = std::find_if(EnemiesInRange.begin(), EnemiesInRange.end(),
                                 [&](const Handle<EnemyAI_Alternate>& h) { return h.get() == enemy; });
    // An enemy no longer listed, for instance after the button was let go, has had its damage
    // stopped already.
    if (at == EnemiesInRange.end()) return;
    EnemiesInRange.erase(at);
    burn(*enemy, false);
}

}  // namespace bc
