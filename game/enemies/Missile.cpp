#include "game/enemies/Missile.h"

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/TankAI.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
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
    const GameManager* manager = gm.get();
    const GameObject* p = manager ? manager->player.get() : nullptr;
    const PlayerScript* ps = p ? p->getComponent<PlayerScript>() : nullptr;
    if (!ps) return;
    const auto index = static_cast<std::size_t>(ps->CurrentEquippedWeapon);
    if (index >= ps->PlayerWeapons.size()) return;
    if (const PlayerWeaponObject* w = ps->PlayerWeapons[index].get()) enemy->GetHit(w->W_DamageAmount, w->W_ShowBlood);
}

}  // namespace bc
