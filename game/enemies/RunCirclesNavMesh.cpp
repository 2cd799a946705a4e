/*
 * Steers a navigation agent from waypoint to waypoint by handing the character driver a target
 * transform and watching the agent's remaining distance in the physics step. An arrival sets
 * triggerHit, picks the next target and starts a routine that clears triggerHit after a delay, so
 * standing at a waypoint is not counted again on the following steps. Both enabling and starting
 * send the patrol back to waypoint 0.
 */
#include "game/enemies/RunCirclesNavMesh.h"

#include <optional>
#include <string>

#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"

namespace bc {

namespace {

std::optional<std::string> hasWaypoints(const Component& c) {
    const auto& p = static_cast<const RunCirclesNavMesh&>(c);
    for (const Handle<GameObject>& w : p.waypoint)
        if (!w) return "waypoint lists an empty entry: the patrol stops there";
    return std::nullopt;
}

}  // namespace

void RunCirclesNavMesh::reflect(TypeRegistry& r) {
    r.add<RunCirclesNavMesh>()
        .field<&RunCirclesNavMesh::speed>("speed")
        .field<&RunCirclesNavMesh::repeatWaypoints>("repeatWaypoints")
        .field<&RunCirclesNavMesh::allowStop>("allowStop")
        .field<&RunCirclesNavMesh::waypoint>("waypoint")
        .expected()
        .field<&RunCirclesNavMesh::currentWaypoint>("currentWaypoint")
        .field<&RunCirclesNavMesh::stopWaypoint>("stopWaypoint")
        .field<&RunCirclesNavMesh::triggerHit>("triggerHit")
        .field<&RunCirclesNavMesh::nma>("nma")
        .field<&RunCirclesNavMesh::aicc>("aicc")
        .op<&RunCirclesNavMesh::isStop>("isStop")
        .op<&RunCirclesNavMesh::SetStopPoint>("SetStopPoint")
        .op<&RunCirclesNavMesh::ResetTriggerHit>("ResetTriggerHit")
        .sceneCheck(hasWaypoints);
}

void RunCirclesNavMesh::onCreate() {
    nma = gameObject().getComponent<NavMeshAgent>();
    aicc = gameObject().getComponent<CharacterDriver>();
}

void RunCirclesNavMesh::head(int index) {
    CharacterDriver* d = aicc.get();
    if (!d) return;
    // A negative or too large index, an empty list or an empty handle all end in a null target, so
    // the driver is given null instead of keeping its old target.
    const bool inList = index >= 0 && index < static_cast<int>(waypoint.size());
    GameObject* w = inList ? waypoint[static_cast<std::size_t>(index)].get() : nullptr;
    d->setTarget(w ? &w->transform() : nullptr);
}

void RunCirclesNavMesh::restart() {
    currentWaypoint = 0;
    if (NavMeshAgent* a = nma.get()) a->speed = speed;
    head(0);
}

void RunCirclesNavMesh::onEnable() {
    restart();
    if (NavMeshAgent* a = nma.get()) a->stoppingDistance = kStoppingDistance;
}

void RunCirclesNavMesh::onStart() {
    restart();
}

bool RunCirclesNavMesh::arrived() const {
    const NavMeshAgent* a = nma.get();
    // An agent that has not been sent anywhere yet reads 0 left: that is no arrival.
    if (!a || !a->enabled() || a->pathPending() || !a->hasPath()) return false;
    return a->remainingDistance() <= a->stoppingDistance;
}

void RunCirclesNavMesh::onPhysicsStep() {
    if (triggerHit || waypoint.empty() || !arrived()) return;
    // Set before the next target is chosen: the agent can still read as arrived on the next step,
    // and without this latch the patrol would skip a waypoint each step.
    triggerHit = true;
    arrive();
}

void RunCirclesNavMesh::arrive() {
    const int last = static_cast<int>(waypoint.size()) - 1;
    if (repeatWaypoints) {
        // With three waypoints last is 2, so the index runs 0, 1, 2, 0; an index already past the
        // end also wraps to 0.
        currentWaypoint = currentWaypoint >= last ? 0 : currentWaypoint + 1;
        head(currentWaypoint);
        startRoutine("ResetTriggerHit", ResetTriggerHit());
    } else if (currentWaypoint >= last) {
        if (CharacterDriver* d = aicc.get()) d->setTarget(nullptr);
        startRoutine("ResetTriggerHit", ResetTriggerHit());
        setEnabled(false);
        // A kinematic body is not moved by forces, so the finished walker is not pushed off its
        // last waypoint.
        if (auto* body = gameObject().getComponent<Rigidbody>()) body->isKinematic = true;
    } else if (allowStop) {
        // Reached only by a patrol that does not repeat and is short of its last waypoint;
        // currentWaypoint keeps its old value, since stopWaypoint is a separate index.
        head(stopWaypoint);
        startRoutine("ResetTriggerHit", ResetTriggerHit());
        setEnabled(false);
    } else {
        ++currentWaypoint;
        head(currentWaypoint);
        startRoutine("ResetTriggerHit", ResetTriggerHit());
    }
}

Routine RunCirclesNavMesh::ResetTriggerHit() {
    co_await wait::seconds(kRearmSeconds);
    triggerHit = false;
}

}  // namespace bc
