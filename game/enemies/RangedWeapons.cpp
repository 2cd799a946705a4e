/*
 * Runs an enemy's gunfire. EquipRangedWeapon picks the gun and switches the controller to ranged
 * attack, FireButton sets off the animation, and Fire starts FireWeapon, a routine that shoots
 * once, waits and starts itself anew until the burst is spent. A shot hurts only if the object it
 * meets bears the player's tag and enemyTags lists that tag. The burst count is kept in the gun,
 * not here. Instantiate_Projectile and ResetBurstLimit stand outside this loop.
 */
#include "game/enemies/RangedWeapons.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerView.h"
#include "game/effects/CombatFeedback.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HitCheck.h"
#include "game/enemies/WeaponScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/data/SceneLoader.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

const int kFire = Animator::parameterId("Fire");

// A gunman needs a gun to shoot with: one it carries below its right forearm, or one preset.
std::optional<std::string> gunmanArmed(const Component& c) {
    const auto& weapons = static_cast<const RangedWeapons&>(c);
    const EnemyAI_Alternate* enemy = c.gameObject().getComponent<EnemyAI_Alternate>();
    if (!enemy || enemy->Current_Attack_Type != EnemyAI_Alternate::ATTACK_TYPE::RangedWeapon)
        return std::nullopt;
    // A preset gun is enough by itself; hasWeapon is asked only of guns found below the forearm.
    if (weapons.Current_Equipped_Weapon) return std::nullopt;
    if (const GameObject* arm = enemy->rightforearm.get())
        for (const WeaponScript* gun : arm->getComponentsInChildren<WeaponScript>(true))
            if (gun->hasWeapon) return std::nullopt;
    return "the controller fights with a gun (Current_Attack_Type RangedWeapon) but no gun below its "
           "rightforearm carries hasWeapon and none is preset in Current_Equipped_Weapon";
}

}  // namespace

void RangedWeapons::reflect(TypeRegistry& r) {
    r.add<RangedWeapons>()
        .field<&RangedWeapons::eai>("eai")
        .field<&RangedWeapons::AvailableRangedWeapons>("AvailableRangedWeapons")
        .field<&RangedWeapons::Current_Equipped_Weapon>("Current_Equipped_Weapon")
        .field<&RangedWeapons::RayCast_Pos>("RayCast_Pos")
        .field<&RangedWeapons::enemyTags>("enemyTags")
        .field<&RangedWeapons::lookingAtEnemy>("lookingAtEnemy")
        .field<&RangedWeapons::isFiring>("isFiring")
        .field<&RangedWeapons::lastTarget>("lastTarget")
        .op<&RangedWeapons::EquipRangedWeapon>("EquipRangedWeapon")
        .op<&RangedWeapons::FireButton>("FireButton")
        .op<&RangedWeapons::Fire>("Fire")
        .op<&RangedWeapons::FireWeapon>("FireWeapon")
        .op<&RangedWeapons::Instantiate_Projectile>("Instantiate_Projectile")
        .op<&RangedWeapons::ResetBurstLimit>("ResetBurstLimit")
        .op<&RangedWeapons::SetAnimatorFireBoolFalse>("SetAnimatorFireBoolFalse")
        .op<&RangedWeapons::LookingAtCaptiveAction>("LookingAtCaptiveAction")
        .sceneCheck(gunmanArmed);
}

// Replaces whatever eai held, with null if the object has no controller; EquipRangedWeapon then
// does nothing.
void RangedWeapons::onCreate() {
    eai = gameObject().getComponent<EnemyAI_Alternate>();
}

// enemyTags is turned into ids once, so names added to it after the first shot have no effect.
void RangedWeapons::findLinks() {
    if (links_.found) return;
    links_.found = true;
    for (const std::string& t : enemyTags)
        links_.enemyTagIds.push_back(world().tagId(t));
    links_.playerTag = world().tagId("Player");
    // The physics' default: everything a ray may meet.
    links_.shotMask =
        LayerMask::kEverything & ~LayerMask::of(LayerMask::nameToLayer(world(), "Ignore Raycast"));
}

// The first test keeps a missing player tag, held as a negative id, from matching an object. An
// empty enemyTags means that no shot hurts.
bool RangedWeapons::hitsPlayer(const GameObject& o) const {
    if (links_.playerTag < 0 || o.tagId() != links_.playerTag) return false;
    for (int id : links_.enemyTagIds)
        if (id == links_.playerTag) return true;
    return false;
}

// The player a shot at `o` hurts: the one it is, or (anything else tagged as the player: a raft's rider
// stands for the player aboard) the level's player.
const PlayerView* RangedWeapons::shotPlayer(const GameObject& o) const {
    // The object's own view wins over the manager's player. The result can be null, and FireWeapon
    // then hurts nobody and leaves the burst as it was.
    if (const PlayerView* view = o.getComponent<PlayerView>()) return view;
    const EnemyAI_Alternate* enemy = eai.get();
    const GameManager* gm = enemy ? enemy->gameManager.get() : nullptr;
    return gm ? gm->playerComponent<PlayerView>() : nullptr;
}

void RangedWeapons::EquipRangedWeapon() {
    EnemyAI_Alternate* enemy = eai.get();
    if (!enemy) return;
    enemy->Current_Attack_Type = EnemyAI_Alternate::ATTACK_TYPE::RangedWeapon;
    NavMeshAgent* agent = enemy->nma ? enemy->nma.get() : enemy->gameObject().getComponent<NavMeshAgent>();
    // Later guns overwrite earlier ones: with ranges 8 and 15 in list order, the second is held
    // and the agent stops at 15. If no entry qualifies, the gun held before stays.
    for (const Handle<WeaponScript>& h : AvailableRangedWeapons) {
        WeaponScript* gun = h.get();
        if (!gun || !gun->hasWeapon) continue;
        Current_Equipped_Weapon = gun;
        gun->gameObject().setActive(true);
        if (agent) agent->stoppingDistance = gun->Weapon_Attack_Range;
    }
}

void RangedWeapons::FireButton() {
    if (Animator* a = gameObject().getComponent<Animator>()) a->setTrigger(kFire);
}

void RangedWeapons::Fire() {
    startRoutine("FireWeapon", FireWeapon());
}

// Fires one shot per run. The handle is copied at the start, so the run keeps to its own gun
// through the waits even if another is equipped meanwhile; the next run picks up the new one.
Routine RangedWeapons::FireWeapon() {
    // A gunman left without a gun has nothing to fire (the scene validator reports it).
    const Handle<WeaponScript> gun = Current_Equipped_Weapon;
    if (!gun) co_return;
    findLinks();
    gun->Fire();
    // Cleared so that a shot which meets nothing does not keep the last target.
    hit = RaycastHit{};
    const GameObject* muzzle = RayCast_Pos.get();
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (muzzle && physics) {
        const Transform& t = muzzle->transform();
        // Seen, not felt: a tracer (the gun's own flash is its muzzleFlash) and sparks where it meets a wall.
        if (CombatFeedback* fx = CombatFeedback::find()) fx->ShotFired(t.position(), t.forward(), &gameObject(), false);
        // A radius of 0.2 sweeps a tube 0.4 wide, so a player just beside the centre line is still
        // caught. The order of the conditions matters: hit.gameObject is read only once the cast
        // has reported a hit.
        if (physics->sphereCast(t.position(), kShotRadius, t.forward(), kShotRange, links_.shotMask, hit) &&
            hitsPlayer(*hit.gameObject)) {
            const PlayerView* player = shotPlayer(*hit.gameObject);
            ThirdPersonController* body = nullptr;
            if (player)
                body = player->vtdc ? player->vtdc.get()
                                    : player->gameObject().getComponent<ThirdPersonController>();
            if (body) {
                HitCheck::hurt(*body, gun->damage);
                // Misses cost nothing: with 3 left, two hits and several misses leave 1, and the
                // next hit brings 0 and the rest.
                --gun->remainingBurst;
            }
        }
    }
    // Tested after the shot, so a gun that comes in with 0 left still fires once. The rest ends
    // the sequence: this branch starts no new run, and shooting resumes with another call of Fire.
    if (gun->remainingBurst < 1) {
        co_await wait::seconds(kRestSeconds);
        isFiring = false;
        // Asked again because the gun may have been destroyed during the rest.
        if (gun) gun->remainingBurst = gun->attack_Per_Busts;
        co_return;
    }
    co_await wait::seconds(gun->fireRate);
    startRoutine("FireWeapon", FireWeapon());
}

// Needs a gun, a muzzle, a projectile file and the loader, or nothing is made. The copy takes the
// muzzle's rotation, so its forward axis, along which it is sent off, is the muzzle's.
void RangedWeapons::Instantiate_Projectile() {
    const WeaponScript* gun = Current_Equipped_Weapon.get();
    const GameObject* muzzle = RayCast_Pos.get();
    SceneLoader* loader = world().service<SceneLoader>();
    if (!gun || !muzzle || gun->projectile_prefab.empty() || !loader) return;
    const GameObject* prefab = loader->loadTemplate(gun->projectile_prefab.path);
    if (!prefab) return;
    const Transform& t = muzzle->transform();
    GameObject& shot = world().instantiate(*prefab, t.position(), t.rotation());
    if (Rigidbody* body = shot.getComponent<Rigidbody>())
        body->setVelocity(shot.transform().forward() * kProjectileSpeed);
}

Routine RangedWeapons::ResetBurstLimit() {
    co_await wait::seconds(kRestSeconds);
    // The gun is looked up after the wait, so the one held by then is changed. This sets the size
    // of later refills; remainingBurst keeps its count.
    if (WeaponScript* gun = Current_Equipped_Weapon.get()) gun->attack_Per_Busts = 1;
    // Must come before the flag is cleared, since lastTarget is dropped only if the flag was still
    // set.
    if (lookingAtEnemy) lastTarget.reset();
    lookingAtEnemy = false;
}

}  // namespace bc
