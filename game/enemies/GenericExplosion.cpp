/*
 * Times an explosive from its start to its removal and applies the blast to enemies. onStart
 * launches the Detonate routine, which waits, places the effect, enables the trigger sphere, waits
 * kBlastTime and destroys the object. The harm itself is done in onTriggerEnter, for enemies the
 * sphere reports.
 */
#include "game/enemies/GenericExplosion.h"

#include <optional>

#include "game/enemies/EnemyAI_Alternate.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/Argument.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// The blast volume: the explosive's trigger sphere (a solid one beside it lets it bounce).
SphereCollider* blastVolume(const GameObject& o) {
    for (SphereCollider* s : o.getComponents<SphereCollider>())
        if (s->isTrigger) return s;
    return nullptr;
}

std::optional<std::string> hasBlastVolume(const Component& c) {
    if (blastVolume(c.gameObject())) return std::nullopt;
    return "no trigger SphereCollider on the explosive: its blast reaches nobody";
}

}  // namespace

void GenericExplosion::reflect(TypeRegistry& r) {
    r.enumeration<ItemType>("GenericExplosion.ItemType",
                            {{"Grenade", 0}, {"SmokeBomb", 1}, {"Moltov", 2}, {"C4", 3}});
    r.add<GenericExplosion>()
        .field<&GenericExplosion::itemType>("itemType")
        .field<&GenericExplosion::ExplosionParticle>("ExplosionParticle")
        .field<&GenericExplosion::damage>("damage")
        .field<&GenericExplosion::detonateDelay>("detonateDelay")
        .field<&GenericExplosion::HitObjectTags>("HitObjectTags")
        .op<&GenericExplosion::Detonate>("Detonate")
        .sceneCheck(hasBlastVolume);
}

void GenericExplosion::onStart() {
    // The name is the one reflect registers with op, so the two change together.
    startRoutine("Detonate", Argument::of(detonateDelay));
    _transform = Handle<Transform>(&transform());
}

Routine GenericExplosion::Detonate(float delay) {
    co_await wait::seconds(delay);
    SceneLoader* loader = world().service<SceneLoader>();
    // A missing loader, an empty path or a template that does not load skips only the effect; the
    // blast still follows. The quaternion is the identity (w comes first), so the effect is
    // unrotated however the object has rolled.
    if (const GameObject* t = loader && !ExplosionParticle.empty() ? loader->loadTemplate(ExplosionParticle.path) : nullptr)
        world().instantiate(*t, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f)).setActive(true);
    if (SphereCollider* sphere = blastVolume(gameObject())) sphere->setEnabled(true);
    // The object has to outlive this wait for contacts to be reported; destroying it afterwards
    // ends the blast volume too.
    co_await wait::seconds(kBlastTime);
    world().destroy(gameObject());
}

void GenericExplosion::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!tags_.has(world(), HitObjectTags, o)) return;
    EnemyAI_Alternate* enemy = o.getComponent<EnemyAI_Alternate>();
    if (!enemy || enemy->isDead) return;
    // Only the first two kinds use damage; a smoke bomb starts a routine on the enemy instead.
    switch (itemType) {
        case ItemType::Grenade:
        case ItemType::C4: enemy->GetHit(damage, true); break;
        case ItemType::SmokeBomb: enemy->startRoutine("ResetDetection"); break;
        case ItemType::Moltov: break;
    }
}

}  // namespace bc
