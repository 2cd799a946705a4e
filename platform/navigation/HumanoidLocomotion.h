#pragma once
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class Animator;
class NavMeshAgent;

// Animates a walker: each frame it feeds its object's Animator from the NavMeshAgent's velocity in the
// object's own frame. "Forward" is the speed ahead (1 at `runSpeed`, clamped to -1..1), "Turn" the angle
// of the movement off the facing in radians (positive to the right), "OnGround" whether it stands on the
// mesh (with its agent switched off too). The values ease in over `dampTime` seconds. An empty parameter
// name is not fed.
class HumanoidLocomotion final : public Behaviour {
    BC_COMPONENT(HumanoidLocomotion, Behaviour)
  public:
    std::string forwardParameter = "Forward";
    std::string turnParameter = "Turn";
    std::string onGroundParameter = "OnGround";
    float runSpeed = 0.f;  // m/s read as Forward 1; 0: the agent's own speed
    float dampTime = 0.1f;

    HumanoidLocomotion() = default;
    HumanoidLocomotion(const HumanoidLocomotion& other);  // the designer values

    float forward() const { return forward_; }
    float turn() const { return turn_; }

    void onEnable() override;
    void onUpdate() override;

  private:
    bool grounded(const NavMeshAgent& agent) const;

    Handle<Animator> animator_;
    Handle<NavMeshAgent> agent_;
    int forwardId_ = 0;
    int turnId_ = 0;
    int onGroundId_ = 0;
    float forward_ = 0.f;
    float turn_ = 0.f;
};

}  // namespace bc
