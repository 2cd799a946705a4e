/*
 * Reacts to what enters and leaves the player's sight trigger, sorting objects by tag. Enemies
 * have their costly components switched on and off, and enemies and training targets are added to
 * the enemiesInSight list on the player's PlayerView. Pedestrian nodes are passed to the pool's
 * Shoot operation, and pedestrians that leave are deactivated. Tag numbers and component probes
 * are kept in links_, which the handlers share.
 */
#include "game/enemies/enemyInSight.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "game/core/PlayerView.h"
#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/HealthManager.h"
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

// Waking and sleeping switch the same parts: everything that makes a dormant enemy cost frames.
void setAwake(GameObject& o, bool on) {
    if (auto* a = o.getComponent<Animator>()) a->setEnabled(on);
    if (auto* a = o.getComponent<NavMeshAgent>()) a->setEnabled(on);
    if (auto* l = o.getComponent<HumanoidLocomotion>()) l->setEnabled(on);
    if (auto* d = o.getComponent<CharacterDriver>()) d->setEnabled(on);
    if (auto* e = o.getComponent<EnemyAI_Alternate>()) e->setEnabled(on);
    // The flag is inverted: a sleeping enemy is kinematic, so forces do not move it while its
    // navigation is off.
    if (auto* b = o.getComponent<Rigidbody>()) b->isKinematic = !on;
}

}  // namespace

void enemyInSight::reflect(TypeRegistry& r) {
    r.add<enemyInSight>()
        .field<&enemyInSight::playerscript>("playerscript")
        .expected()
        .field<&enemyInSight::pm>("pm");
}

void enemyInSight::findTags() {
    // Each trigger handler calls this as well as onStart, so the tags are known whichever runs
    // first; the flag keeps the lookup to one time.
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
    // Only behaviours are accepted, because the match is cast to Behaviour below and that cast is
    // not checked.
    const ComponentProbe::Match shooter = links_.pool.find(
        *pool, [](const ComponentProbe::Match& m) { return m.component()->type().isBehaviour; });
    if (!shooter) return;
    pm = static_cast<Behaviour*>(shooter.component());
    // Index 0 is the probe's first requirement, the Shoot operation. If no match was found, pm and
    // shoot stay empty and nodes are ignored.
    links_.shoot = shooter.operation(0);
}

bool enemyInSight::listed(const GameObject& o) const {
    const PlayerView* p = playerscript.get();
    if (!p) return false;
    // Handles are compared by the object they point to, so an entry whose object is gone reads as
    // null and matches nothing.
    return std::any_of(p->enemiesInSight.begin(), p->enemiesInSight.end(),
                       [&](const Handle<GameObject>& h) { return h.get() == &o; });
}

void enemyInSight::unlist(const GameObject& o) {
    PlayerView* p = playerscript.get();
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
    // The node itself is the argument, which tells the pool where a pedestrian is wanted.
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

void enemyInSight::enemyEntered(GameObject& o) {
    // Patrols never sleep, so they are never woken either.
    if (!links_.patrol.find(o)) setAwake(o, true);
    PlayerView* p = playerscript.get();
    const EnemyAI_Alternate* e = o.getComponent<EnemyAI_Alternate>();
    // A dead enemy is woken like the others but is not offered as an aim target. The listed()
    // check keeps an enemy that enters again from appearing twice.
    if (p && e && !e->isDead && !listed(o)) p->enemiesInSight.emplace_back(&o);
}

void enemyInSight::enemyLeft(GameObject& o) {
    const EnemyAI_Alternate* e = o.getComponent<EnemyAI_Alternate>();
    // An enemy that has detected the player stays awake outside the volume so that it can go on
    // chasing; it still leaves the aim list. One without an EnemyAI_Alternate counts as not
    // hunting.
    const bool hunting = e && e->playerDetected;
    if (!hunting && !links_.patrol.find(o)) setAwake(o, false);
    unlist(o);
}

void enemyInSight::targetEntered(GameObject& o) {
    // The pointer is null when no component has a bool named hitobj; that case and a false value
    // both leave the target off the list.
    const bool* hitobj = links_.trainingTarget.find(o).value<bool>(0);
    if (!hitobj || !*hitobj) {
        spdlog::debug("In");
        return;
    }
    if (PlayerView* p = playerscript.get(); p && !listed(o)) p->enemiesInSight.emplace_back(&o);
}

void enemyInSight::pedestrianLeft(GameObject& o) {
    // Back to the pool: the pool hands it out again from a fresh node.
    o.setActive(false);
    // References are numbered in the order the probe lists its fields. Clearing both keeps a
    // reused pedestrian from holding on to nodes of its previous walk.
    if (const ComponentProbe::Match walker = links_.walker.find(o)) {
        if (HandleBase* node = walker.reference(0)) node->reset();  // ParentNode
        if (HandleBase* node = walker.reference(1)) node->reset();  // currentTargetNode
    }
}

}  // namespace bc
