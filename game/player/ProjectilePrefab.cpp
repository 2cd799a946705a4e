#include "game/player/ProjectilePrefab.h"

#include <optional>
#include <string>

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// A projectile is flown by its body: without one it never leaves the muzzle.
std::optional<std::string> hasBody(const Component& c) {
    // An empty result passes the check; a text is the complaint about the object.
    if (c.gameObject().getComponent<Rigidbody>()) return std::nullopt;
    return "a projectile with no Rigidbody: it cannot fly";
}

}  // namespace

void ProjectilePrefab::reflect(TypeRegistry& r) {
    r.add<ProjectilePrefab>()
        .field<&ProjectilePrefab::DestroyTime>("DestroyTime")
        .op<&ProjectilePrefab::DestroyProjectile>("DestroyProjectile")
        .sceneCheck(hasBody);
}

void ProjectilePrefab::onStart() {
    startRoutine("DestroyProjectile", DestroyProjectile());
}

Routine ProjectilePrefab::DestroyProjectile() {
    co_await wait::seconds(DestroyTime);
    spend();
}

void ProjectilePrefab::findLinks() {
    if (links_.found) return;
    links_.found = true;
    links_.enemyTag = world().tagId("Enemy");
    links_.targetTag = world().tagId("Target");
}

PlayerScript* ProjectilePrefab::player() {
    if (!links_.player)
        if (const GameManager* gm = GameManager::find(world()))
            links_.player = gm->playerComponent<PlayerScript>();
    return links_.player.get();
}

void ProjectilePrefab::onTriggerEnter(Collider& other) {
    // Spent, it waits for the end of the frame: the enemy behind the first one is not hit as well.
    if (spent_) return;
    findLinks();
    GameObject& o = other.gameObject();
    if (o.tagId() == links_.enemyTag)
        if (EnemyAI_Alternate* enemy = o.getComponent<EnemyAI_Alternate>()) {
            // The weapon in the player's hands now, not the one that fired: the hit is the holder's.
            const PlayerScript* ps = player();
            // A negative index turns into a huge unsigned value, so the one range check below
            // refuses it too: -1 becomes the largest size_t.
            const auto index = ps ? static_cast<std::size_t>(ps->CurrentEquippedWeapon) : 0;
            if (ps && index < ps->PlayerWeapons.size())
                if (const PlayerWeaponObject* w = ps->PlayerWeapons[index].get())
                    enemy->GetHit(w->W_DamageAmount, w->W_ShowBlood);
            // An enemy ends the flight even when no weapon was found and no damage was dealt.
            spend();
        }
    // No spend() here: the projectile goes on through a training target and can hit another behind
    // it.
    if (o.tagId() == links_.targetTag) hitTrainingTarget(o);
    if (o.layer() == kStopLayer) spend();
}

void ProjectilePrefab::hitTrainingTarget(GameObject& o) {
    const ComponentProbe::Match target =
        links_.target.find(o, [](const ComponentProbe::Match& m) { return m.isSet(0); });
    if (!target) return;
    if (int* damage = target.value<int>(1)) *damage = kTargetDamage;
    target.call(2);
}

// Can be called repeatedly: an enemy that is also on the stop layer leads here twice in one
// contact.
void ProjectilePrefab::spend() {
    if (spent_) return;
    spent_ = true;
    world().destroy(gameObject());
}

}  // namespace bc
