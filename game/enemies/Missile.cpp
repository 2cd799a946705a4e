/*
 * Decides what a rocket does to the object it strikes. Filtered contacts leave it flying; the
 * others first wreck a tank if one was hit, then set off the blast, then hurt an enemy, and end in
 * settle whichever branches ran.
 */
#include "game/enemies/Missile.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerView.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/TankAI.h"
#include "platform/physics/Collision.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void Missile::reflect(TypeRegistry& r) {
    auto b = r.add<Missile>();
    reflectShared<Missile>(b);
}

void Missile::onCollisionEnter(const Collision& collision) {
    if (done() || !collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    if (onLayer(other, "Missile(Clone)") || onLayer(other, "Player")) return;
    if (other.tagId() == world().tagId("Tank"))
        if (TankAI* tank = other.getComponent<TankAI>()) tank->wreckedByRocket();
    blastAndShake();
    if (other.tagId() == world().tagId("Enemy") && other.getComponent<EnemyAI_Alternate>()) {
        hitEnemy(other);
        removeNow();
    }
    if (other.layer() == kStopLayer) removeNow();
    settle();
}

void Missile::hitEnemy(GameObject& other) {
    EnemyAI_Alternate* enemy = other.getComponent<EnemyAI_Alternate>();
    // The damage is asked of the player at impact, not at launch. Without a manager, a player or a
    // hit value the enemy takes none, though the blast has already gone off.
    const GameManager* manager = gm.get();
    const PlayerView* player = manager ? manager->playerComponent<PlayerView>() : nullptr;
    if (!enemy || !player) return;
    if (const auto hit = player->equippedHit()) enemy->GetHit(hit->damage, hit->showBlood);
}

}  // namespace bc
