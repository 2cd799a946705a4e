/*
 * Makes a walking pedestrian run from nearby fights. onPhysicsStep counts down the flight and
 * looks for a fighting enemy at intervals; runFrom then raises the speed, and headAway redirects
 * the walker to the node that leads away best. During the flight onTriggerEnter repeats that
 * choice at the nodes it touches, using the danger position kept in state_.
 */
#include "game/enemies/PedestrianFlee.h"

#include "game/enemies/EnemyAI_Alternate.h"
#include "game/enemies/Nodes.h"
#include "game/enemies/PedestrianBehaviour.h"
#include "game/enemies/RangedWeapons.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Having detected the player is not enough: the enemy must also be in its fighting stance or
// firing.
bool fighting(const EnemyAI_Alternate& e) {
    if (e.isDead || !e.playerDetected) return false;
    const RangedWeapons* gun = e.rangedWeapons.get();
    return e.inFightingStance || (gun && gun->isFiring);
}

}  // namespace

void PedestrianFlee::reflect(TypeRegistry& r) {
    r.add<PedestrianFlee>()
        .field<&PedestrianFlee::fleeDistance>("fleeDistance")
        .field<&PedestrianFlee::runSpeed>("runSpeed")
        .field<&PedestrianFlee::fleeSeconds>("fleeSeconds")
        .field<&PedestrianFlee::fleeing>("fleeing");
}

void PedestrianFlee::onEnable() {
    // Back from the pool: calm, and looking round at once.
    fleeing = false;
    state_.fleeLeft = 0.f;
    state_.nextLook = 0.f;
}

PedestrianBehaviour* PedestrianFlee::walker() {
    if (!state_.walker) state_.walker = gameObject().getComponent<PedestrianBehaviour>();
    return state_.walker.get();
}

void PedestrianFlee::onPhysicsStep() {
    const PedestrianBehaviour* w = walker();
    if (!w || !w->enabled()) return;
    const float dt = time().deltaTime();
    // The countdown runs only while fleeing. Calming down comes before the look, so if a fight is
    // still near, runFrom starts a new run and saves the restored walking speed.
    if (fleeing && (state_.fleeLeft -= dt) <= 0.f) calmDown();
    if ((state_.nextLook -= dt) > 0.f) return;
    state_.nextLook = kLookEvery;
    if (const GameObject* fight = fightNear()) runFrom(fight->transform().position());
}

const GameObject* PedestrianFlee::fightNear() {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics) return nullptr;
    physics->overlapSphere(transform().position(), fleeDistance, LayerMask::kEverything, state_.near);
    for (const Collider* c : state_.near) {
        const GameObject& o = c->gameObject();
        if (&o == &gameObject()) continue;
        // The first fighter in the overlap list is taken, which need not be the nearest.
        if (const EnemyAI_Alternate* e = o.getComponent<EnemyAI_Alternate>(); e && fighting(*e)) return &o;
    }
    return nullptr;
}

void PedestrianFlee::consider(GameObject* node, const glm::vec3& danger, GameObject*& best,
                              float& bestScore) const {
    if (!node) return;
    // How squarely the way to the node points away from the fight: past the fight is the worst way out.
    const glm::vec3 me = transform().position();
    glm::vec3 way = node->transform().position() - me, away = me - danger;
    way.y = away.y = 0.f;
    if (glm::length(way) < 0.5f) return;  // where it stands already
    // The score is the cosine between the two directions. With the fight at x = 0 and the
    // pedestrian at x = 5, a node at x = 10 scores 1, one straight to the side 0, and one at x =
    // -2 scores -1. Standing on the fight itself there is no direction away, so nodes score 0.
    const float score = glm::length(away) > 1e-3f ? glm::dot(glm::normalize(way), glm::normalize(away)) : 0.f;
    // The first usable node is taken whatever its score, so a pedestrian with only bad ways out
    // still gets the least bad. Ties keep the earlier candidate.
    if (!best || score > bestScore) {
        best = node;
        bestScore = score;
    }
}

void PedestrianFlee::headAway(const std::vector<GameObject*>& candidates) {
    GameObject* best = nullptr;
    float score = 0.f;
    for (GameObject* n : candidates)
        consider(n, state_.danger, best, score);
    if (!best) return;
    walker()->currentTargetNode = best;
    if (auto* d = gameObject().getComponent<CharacterDriver>()) d->setTarget(&best->transform());
}

void PedestrianFlee::runFrom(const glm::vec3& danger) {
    PedestrianBehaviour* w = walker();
    state_.danger = danger;
    // The node it heads for, that node's neighbours, and where it was placed.
    std::vector<GameObject*>& candidates = state_.candidates;
    candidates.clear();
    GameObject* target = w->currentTargetNode.get();
    // Empty handles may go into the list, since consider skips null nodes.
    candidates.push_back(target);
    candidates.push_back(w->ParentNode.get());
    if (const Nodes* links = target ? target->getComponent<Nodes>() : nullptr)
        for (const Handle<GameObject>& h : links->connect_Nodes)
            candidates.push_back(h.get());
    headAway(candidates);
    auto* agent = gameObject().getComponent<NavMeshAgent>();
    // The speed is saved only when a run begins; saving it again during the run would store
    // runSpeed as the walking speed.
    if (agent && !fleeing) {
        state_.walkSpeed = agent->speed;
        agent->speed = runSpeed;
    }
    fleeing = true;
    // Renewed at each look that finds a fight, so the time counts from the last one seen.
    state_.fleeLeft = fleeSeconds;
}

void PedestrianFlee::onTriggerEnter(Collider& other) {
    // The walker has just picked a neighbour at random; a runner picks the one away from the fight.
    if (!fleeing) return;
    const Nodes* links = other.gameObject().getComponent<Nodes>();
    if (!links) return;
    std::vector<GameObject*>& candidates = state_.candidates;
    candidates.clear();
    for (const Handle<GameObject>& h : links->connect_Nodes)
        candidates.push_back(h.get());
    headAway(candidates);
}

void PedestrianFlee::calmDown() {
    fleeing = false;
    if (auto* agent = gameObject().getComponent<NavMeshAgent>()) agent->speed = state_.walkSpeed;
}

}  // namespace bc
