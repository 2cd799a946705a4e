#include "platform/navigation/HumanoidLocomotion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {
constexpr float kStill = 0.1f;  // m/s: slower than this the heading is noise, so Turn reads 0
}

HumanoidLocomotion::HumanoidLocomotion(const HumanoidLocomotion& o)
    : Behaviour(o),
      forwardParameter(o.forwardParameter),
      turnParameter(o.turnParameter),
      onGroundParameter(o.onGroundParameter),
      runSpeed(o.runSpeed),
      dampTime(o.dampTime) {}

void HumanoidLocomotion::onEnable() {
    // Names are hashed once here; the frame passes numbers.
    forwardId_ = forwardParameter.empty() ? 0 : Animator::parameterId(forwardParameter);
    turnId_ = turnParameter.empty() ? 0 : Animator::parameterId(turnParameter);
    onGroundId_ = onGroundParameter.empty() ? 0 : Animator::parameterId(onGroundParameter);
    animator_ = gameObject().getComponent<Animator>();
    agent_ = gameObject().getComponent<NavMeshAgent>();
}

bool HumanoidLocomotion::grounded(const NavMeshAgent& agent) const {
    if (agent.isOnNavMesh()) return true;
    // A walker whose agent is switched off still stands somewhere: on the mesh, or not.
    NavigationService* nav = agent.isActiveAndEnabled() ? nullptr : world().service<NavigationService>();
    return nav && nav->isOnMesh(transform().position());
}

void HumanoidLocomotion::onUpdate() {
    if (!animator_) animator_ = gameObject().getComponent<Animator>();
    if (!agent_) agent_ = gameObject().getComponent<NavMeshAgent>();
    Animator* animator = animator_.get();
    const NavMeshAgent* agent = agent_.get();
    if (!animator || !agent) return;

    const glm::vec3 local = transform().inverseTransformDirection(agent->velocity());
    const float reference = runSpeed > 0.f ? runSpeed : agent->speed;
    const float forward = reference > 0.f ? std::clamp(local.z / reference, -1.f, 1.f) : 0.f;
    const float turn = std::hypot(local.x, local.z) > kStill ? std::atan2(local.x, local.z) : 0.f;
    const float dt = time().deltaTime();
    const float blend = dampTime > 0.f ? 1.f - std::exp(-dt / dampTime) : 1.f;
    forward_ += (forward - forward_) * blend;
    // An angle eases the short way round: walking backwards flickers between +pi and -pi.
    const float pi = glm::pi<float>();
    turn_ = std::remainder(turn_ + std::remainder(turn - turn_, 2.f * pi) * blend, 2.f * pi);

    if (!forwardParameter.empty()) animator->setFloat(forwardId_, forward_);
    if (!turnParameter.empty()) animator->setFloat(turnId_, turn_);
    if (!onGroundParameter.empty()) animator->setBool(onGroundId_, grounded(*agent));
}

}  // namespace bc
