/*
 * Reacts to what crosses the player's trigger, choosing the handling by the tag of the object that
 * entered or left. Enemies are switched on and off in place, and enemies and training targets are
 * added to or removed from the player's enemiesInSight list, which this class edits directly.
 * Pedestrian types are reached through reflection by type, field and operation name, so renaming
 * one of those strings or its registration quietly stops that part. Tag ids must be resolved
 * before the first comparison, so each entry point calls findTags first.
 */
#include "game/enemies/enemyInSight.h"

#include <algorithm>
#include <string_view>

#include <spdlog/spdlog.h>

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
#include "game/player/PlayerScript.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Types of later parts of the game, known here by name only.
constexpr std::string_view kPatrol = "RunCirclesNavMesh";
constexpr std::string_view kWalker = "PedestrianBehaviour";

// Compares the exact registered name, so a component of a derived type does not match. The result
// is null when nothing fits.
Component* componentNamed(const GameObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (c->type().name == type) return c.get();
    return nullptr;
}

// A field of `kind` that some component on the object registers under `name`: the training target's flag.
void* fieldOn(const GameObject& o, std::string_view name, FieldKind kind) {
    // The kind is checked because the caller casts the untyped address: targetEntered reads it as
    // a bool. A field with the right name but another kind is passed over and the search goes on.
    for (const auto& c : o.components()) {
        const Field* f = c->type().findField(name);
        if (f && f->type->kind == kind) return f->address(*c);
    }
    return nullptr;
}

void clearReference(Component& c, std::string_view name) {
    const Field* f = c.type().findField(name);
    // Only reference fields are stored as handles, so the kind test must come before the cast. A
    // missing field is ignored.
    if (f && (f->type->kind == FieldKind::ObjectRef || f->type->kind == FieldKind::ComponentRef))
        static_cast<HandleBase*>(f->address(c))->reset();
}

// Waking and sleeping switch the same parts: everything that makes a dormant enemy cost frames.
void setAwake(GameObject& o, bool on) {
    // Each part is optional, and a missing one is skipped. The body runs opposite to the rest:
    // asleep it is kinematic, so forces and gravity do not move it while nothing drives it.
    if (auto* a = o.getComponent<Animator>()) a->setEnabled(on);
    if (auto* a = o.getComponent<NavMeshAgent>()) a->setEnabled(on);
    if (auto* l = o.getComponent<HumanoidLocomotion>()) l->setEnabled(on);
    if (auto* d = o.getComponent<CharacterDriver>()) d->setEnabled(on);
    if (auto* e = o.getComponent<EnemyAI_Alternate>()) e->setEnabled(on);
    if (auto* b = o.getComponent<Rigidbody>()) b->isKinematic = !on;
}

}  // namespace

void enemyInSight::reflect(TypeRegistry& r) {
    r.add<enemyInSight>()
        .field<&enemyInSight::playerscript>("playerscript")
        .expected()
        .field<&enemyInSight::pm>("pm");
}

// Called from the trigger handlers as well as onStart, so the ids are ready even if a trigger
// event comes first.
void enemyInSight::findTags() {
    if (links_.tagged) return;
    links_.tagged = true;
    links_.enemy = world().tagId("Enemy");
    links_.target = world().tagId("Target");
    links_.pedestrian = world().tagId("Pedestrian");
    links_.node = world().tagId("PedestrianNode");
}

void enemyInSight::onStart() {
    findTags();
    // The pool comes with the pedestrians; a level without it places none.
    const GameObject* pool = world().find("PedestrianManager");
    if (!pool) return;
    for (const auto& c : pool->components()) {
        const Operation* op = c->type().findOperation("Shoot");
        // The operation must take an object, because a node is passed to it later, and its owner
        // must be a behaviour for the cast below to hold. The first component that meets both
        // wins.
        if (op && op->arg == ArgKind::Object && c->type().isBehaviour) {
            pm = static_cast<Behaviour*>(c.get());
            links_.shoot = op;
            return;
        }
    }
}

bool enemyInSight::listed(const GameObject& o) const {
    const PlayerScript* p = playerscript.get();
    if (!p) return false;
    return std::any_of(p->enemiesInSight.begin(), p->enemiesInSight.end(),
                       [&](const Handle<GameObject>& h) { return h.get() == &o; });
}

// Removes every entry for this object; a missing player or an unlisted object changes nothing.
void enemyInSight::unlist(const GameObject& o) {
    PlayerScript* p = playerscript.get();
    if (!p) return;
    std::erase_if(p->enemiesInSight, [&](const Handle<GameObject>& h) { return h.get() == &o; });
}

void enemyInSight::onTriggerEnter(Collider& other) {
    findTags();
    GameObject& o = other.gameObject();
    const int tag = o.tagId();
    if (tag == links_.enemy)
        enemyEntered(o);
    else if (tag == links_.target)
        targetEntered(o);
    // Both are needed: pm is a registered field and can be set without onStart having found the
    // operation.
    if (tag == links_.node && pm && links_.shoot)
        links_.shoot->invoke(*pm, *links_.shoot, Argument::object(&o));
}

void enemyInSight::onTriggerExit(Collider& other) {
    findTags();
    GameObject& o = other.gameObject();
    const int tag = o.tagId();
    if (tag == links_.enemy) {
        enemyLeft(o);
    } else if (tag == links_.pedestrian) {
        pedestrianLeft(o);
    } else if (tag == links_.target) {
        const HealthManager* h = o.getComponent<HealthManager>();
        if (h && h->health < 0) unlist(o);
    }
}

// A dead enemy is still woken but never becomes an aim target. The listed() test keeps one entry
// per enemy when it enters again or has several colliders.
void enemyInSight::enemyEntered(GameObject& o) {
    // Patrols never sleep, so they are never woken either.
    if (!componentNamed(o, kPatrol)) setAwake(o, true);
    PlayerScript* p = playerscript.get();
    const EnemyAI_Alternate* e = o.getComponent<EnemyAI_Alternate>();
    if (p && e && !e->isDead && !listed(o)) p->enemiesInSight.emplace_back(&o);
}

void enemyInSight::enemyLeft(GameObject& o) {
    const EnemyAI_Alternate* e = o.getComponent<EnemyAI_Alternate>();
    // An enemy that has detected the player stays awake outside the volume so it can go on
    // chasing, yet it still leaves the aim list.
    const bool hunting = e && e->playerDetected;
    if (!hunting && !componentNamed(o, kPatrol)) setAwake(o, false);
    unlist(o);
}

// A target is listed only if its flag exists and is true at the moment of entry; a later change of
// the flag is not noticed here.
void enemyInSight::targetEntered(GameObject& o) {
    const bool* hitobj = static_cast<const bool*>(fieldOn(o, "hitobj", FieldKind::Bool));
    if (!hitobj || !*hitobj) {
        spdlog::debug("In");
        return;
    }
    if (PlayerScript* p = playerscript.get(); p && !listed(o)) p->enemiesInSight.emplace_back(&o);
}

void enemyInSight::pedestrianLeft(GameObject& o) {
    // Back to the pool: the pool hands it out again from a fresh node.
    o.setActive(false);
    // The walker's node references are dropped so that none from this outing is carried into the
    // next.
    if (Component* walker = componentNamed(o, kWalker)) {
        clearReference(*walker, "ParentNode");
        clearReference(*walker, "currentTargetNode");
    }
}

}  // namespace bc
