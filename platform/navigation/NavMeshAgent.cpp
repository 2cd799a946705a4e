/*
 * Lets a scene object take part in the crowd of its world's NavigationService. The component holds
 * the settings, and calls about destinations, paths and warps are passed on to the AgentCrowd,
 * which crowdOf looks up anew each time. With no crowd, commands do nothing and questions answer
 * false or 0.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/navigation/NavigationService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

AgentCrowd* crowdOf(const NavMeshAgent& a) {
    NavigationService* nav = a.attached() ? a.world().service<NavigationService>() : nullptr;
    return nav ? &nav->crowd() : nullptr;
}

}  // namespace

// Copies the settings but not velocity_, so a copy does not start with the other's motion.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed(o.speed),
      angularSpeed(o.angularSpeed),
      acceleration(o.acceleration),
      stoppingDistance(o.stoppingDistance),
      radius(o.radius),
      height(o.height),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation),
      isStopped(o.isStopped) {}

void NavMeshAgent::onEnable() {
    if (AgentCrowd* c = crowdOf(*this)) c->add(*this);
}

void NavMeshAgent::onDisable() {
    if (AgentCrowd* c = crowdOf(*this)) c->remove(*this);
    // Cleared even without a crowd, since HumanoidLocomotion goes on reading a switched-off agent.
    velocity_ = glm::vec3(0.f);
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    AgentCrowd* c = crowdOf(*this);
    return c && c->setDestination(*this, target);
}

// Uses the object's position at this moment; later moves are not followed.
void NavMeshAgent::SetDestinationTo(GameObject* target) {
    if (target) setDestination(target->transform().position());
}

// 0 also means there is no crowd, so it does not prove arrival by itself.
float NavMeshAgent::remainingDistance() const {
    AgentCrowd* c = crowdOf(*this);
    return c ? c->remainingDistance(*this) : 0.f;
}

bool NavMeshAgent::hasPath() const {
    const AgentCrowd* c = crowdOf(*this);
    return c && c->hasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    const AgentCrowd* c = crowdOf(*this);
    return c && c->pathPending(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
    const AgentCrowd* c = crowdOf(*this);
    return c && c->isOnMesh(*this);
}

void NavMeshAgent::resetPath() {
    if (AgentCrowd* c = crowdOf(*this)) c->resetPath(*this);
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    AgentCrowd* c = crowdOf(*this);
    return c && c->warp(*this, position);
}

}  // namespace bc
