/*
 * Burns enemies inside a trigger sphere that widens with time. The physics step ages the fire and
 * resizes the sphere; entering it starts an enemy's continuous damage, and leaving it or the end
 * of the fire stops it. The burning_ list ties these together, holding an enemy from its start
 * call to its stop call.
 */
#include "game/enemies/FireZone.h"

#include <algorithm>
#include <optional>

#include "game/enemies/EnemyAI_Alternate.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

std::optional<std::string> hasVolume(const Component& c) {
    for (const SphereCollider* s : c.gameObject().getComponents<SphereCollider>())
        if (s->isTrigger) return std::nullopt;
    return "no trigger SphereCollider on the fire: it burns nobody";
}

}  // namespace

void FireZone::reflect(TypeRegistry& r) {
    r.add<FireZone>()
        .field<&FireZone::damage>("damage")
        .field<&FireZone::interval>("interval")
        .field<&FireZone::startRadius>("startRadius")
        .field<&FireZone::endRadius>("endRadius")
        .field<&FireZone::spreadTime>("spreadTime")
        .field<&FireZone::burnTime>("burnTime")
        .field<&FireZone::HitObjectTags>("HitObjectTags")
        .sceneCheck(hasVolume);
}

void FireZone::onStart() {
    // There is no break, so the last of several trigger spheres wins.
    for (SphereCollider* s : gameObject().getComponents<SphereCollider>())
        if (s->isTrigger) sphere_ = Handle<SphereCollider>(s);
    if (SphereCollider* s = sphere_.get()) s->radius = startRadius;
}

void FireZone::onPhysicsStep() {
    if (out_) return;
    age_ += time().deltaTime();
    if (SphereCollider* s = sphere_.get()) {
        // With radii 1 and 3 and a spreadTime of 2, an age of 0.5 gives t = 0.25 and a radius of
        // 1.5. A spreadTime of zero or less skips the division and gives endRadius at the first
        // step.
        const float t = spreadTime > 0.f ? std::min(age_ / spreadTime, 1.f) : 1.f;
        s->radius = startRadius + (endRadius - startRadius) * t;
    }
    if (age_ >= burnTime) goOut();
}

EnemyAI_Alternate* FireZone::burnable(Collider& other) {
    GameObject& o = other.gameObject();
    if (out_ || !tags_.has(world(), HitObjectTags, o)) return nullptr;
    EnemyAI_Alternate* enemy = o.getComponent<EnemyAI_Alternate>();
    return enemy && !enemy->isDead ? enemy : nullptr;
}

void FireZone::onTriggerEnter(Collider& other) {
    EnemyAI_Alternate* enemy = burnable(other);
    if (!enemy) return;
    for (const auto& h : burning_)
        if (h.get() == enemy) return;
    burning_.emplace_back(enemy);
    enemy->ContinuousDamage(true, damage, interval, true);
}

void FireZone::onTriggerExit(Collider& other) {
    EnemyAI_Alternate* enemy = other.gameObject().getComponent<EnemyAI_Alternate>();
    const auto it = std::find_if(burning_.begin(), burning_.end(), [&](const auto& h) { return h.get() == enemy; });
    // The null test is needed despite the search: a handle that has lost its enemy also yields
    // null and would match.
    if (!enemy || it == burning_.end()) return;
    burning_.erase(it);
    enemy->ContinuousDamage(false, damage, interval, true);
}

void FireZone::goOut() {
    out_ = true;
    for (const auto& h : burning_)
        if (EnemyAI_Alternate* enemy = h.get()) enemy->ContinuousDamage(false, damage, interval, true);
    // Emptied before the sphere is disabled, so an exit reported later finds no entry and sends no
    // second stop.
    burning_.clear();
    if (SphereCollider* s = sphere_.get()) s->setEnabled(false);
}

}  // namespace bc
