/*
 * Carries a thrown blade from its start to its one hit. A timer begun in onStart() and a trigger
 * contact both end in spend(), which marks the blade used before asking the world to destroy its
 * object, so a later call does nothing. What was touched is told by tag or layer, and an object
 * matching none of the three looked-up names leaves the blade flying.
 */
#include "game/player/NinjaBlades.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void NinjaBlades::reflect(TypeRegistry& r) {
    r.add<NinjaBlades>()
        .field<&NinjaBlades::damageAmnt>("damageAmnt")
        .field<&NinjaBlades::lifeTime>("lifeTime")
        .op<&NinjaBlades::DestroyBlade>("DestroyBlade");
}

void NinjaBlades::onStart() {
    startRoutine("DestroyBlade", DestroyBlade());
}

Routine NinjaBlades::DestroyBlade() {
    co_await wait::seconds(lifeTime);
    spend();
}

void NinjaBlades::onTriggerEnter(Collider& other) {
    // One strike: a blade that met an enemy does not go on to the one behind it in the same step.
    if (spent_) return;
    if (!names_.found) {
        names_.enemyTag = world().tagId("Enemy");
        names_.playerTag = world().tagId("Player");
        names_.wallLayer = LayerMask::nameToLayer(world(), "IgnoreWallClipping");
        names_.found = true;
    }
    GameObject& o = other.gameObject();
    if (o.tagId() == names_.enemyTag) {
        // A dead enemy takes no damage but still uses up the blade.
        if (EnemyAI_Alternate* enemy = o.getComponent<EnemyAI_Alternate>(); enemy && !enemy->isDead)
            enemy->GetHit(enemy->playerDetected ? damageAmnt : kUnawareDamage, true);
        spend();
    }
    if (o.tagId() == names_.playerTag) {
        if (ThirdPersonController* player = o.getComponent<ThirdPersonController>())
            player->CustomDamage(kPlayerDamage);
        spend();
    }
    // The sign test keeps an unresolved layer from matching.
    if (names_.wallLayer >= 0 && o.layer() == names_.wallLayer) spend();
}

void NinjaBlades::spend() {
    if (spent_) return;
    spent_ = true;
    world().destroy(gameObject());
}

}  // namespace bc
