/*
 * Keeps a floating mark over one enemy. Each late update looks the player up through the
 * GameManager, asks chosenTarget for an enemy, stores it in marked_ for other code to read, then
 * shows or hides the renderer and places the object.
 */
#include "game/player/AimMarker.h"

#include "game/core/GameManager.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// A target must be active in the hierarchy and carry an EnemyAI_Alternate that isn't dead; null is
// accepted and fails.
bool standing(const GameObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const EnemyAI_Alternate* enemy = o->getComponent<EnemyAI_Alternate>();
    return enemy && !enemy->isDead;
}

// Either weapon system counts: a set currentRangedWeapon is enough, otherwise the equipped panel
// entry must be a ranged one. An index outside the list means no gun.
bool gunInHand(const PlayerScript& p) {
    if (p.currentRangedWeapon) return true;
    const int i = p.CurrentEquippedWeapon;
    if (i < 0 || i >= static_cast<int>(p.PlayerWeapons.size())) return false;
    const PlayerWeaponObject* w = p.PlayerWeapons[static_cast<std::size_t>(i)].get();
    return w && w->W_Type == PlayerWeaponObject::WeaponType::RangedWeapon;
}

}  // namespace

void AimMarker::reflect(TypeRegistry& r) {
    using T = AimMarker;
    r.add<T>().field<&T::height>("height").field<&T::spinSpeed>("spinSpeed");
}

GameObject* AimMarker::chosenTarget(const PlayerScript& player) {
    // The current fire target wins over nearer enemies, and needs no gun in hand.
    if (GameObject* t = player.currentFireTarget.get(); standing(t)) return t;
    if (!gunInHand(player)) return nullptr;
    GameObject* best = nullptr;
    float nearest = 0.f;
    const glm::vec3 self = player.transform().position();
    for (const Handle<GameObject>& h : player.enemiesInSight) {
        GameObject* o = h.get();
        if (!standing(o)) continue;
        const float d = glm::distance(o->transform().position(), self);
        // The first candidate is taken whatever its distance; after that only a strictly nearer
        // one replaces it. Distances 6, 4, 4 pick the second.
        if (!best || d < nearest) {
            best = o;
            nearest = d;
        }
    }
    return best;
}

MeshRenderer* AimMarker::shape() const {
    if (MeshRenderer* m = gameObject().getComponent<MeshRenderer>()) return m;
    return gameObject().getComponentInChildren<MeshRenderer>(true);
}

void AimMarker::onLateUpdate() {
    const GameManager* gm = GameManager::find(world());
    const PlayerScript* player = gm ? gm->playerComponent<PlayerScript>() : nullptr;
    GameObject* target = player ? chosenTarget(*player) : nullptr;
    marked_ = Handle<GameObject>(target);
    MeshRenderer* m = shape();
    // The renderer is switched rather than the object, so this update keeps running and can show
    // the mark again.
    if (m && m->enabled() != (target != nullptr)) m->setEnabled(target != nullptr);
    if (!target) return;
    // Unscaled time keeps the mark turning when the game's time is slowed or stopped. The wrap
    // keeps the angle small: 350 + 20 becomes 10.
    spin_ = std::fmod(spin_ + spinSpeed * time().unscaledDeltaTime(), 360.f);
    transform().setPosition(target->transform().position() + glm::vec3(0.f, height, 0.f));
    transform().setEulerAngles({0.f, spin_, 0.f});
}

}  // namespace bc
