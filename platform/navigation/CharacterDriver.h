#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"

namespace bc {

class NavMeshAgent;

// Steers its object's NavMeshAgent toward a target transform: each frame, once the target has moved
// far enough to matter, the agent is given its new position; the agent brakes and stands still within its
// stopping distance. With no target (cleared, or its object gone) the agent drops its path and stands.
// Switched off, the driver leaves the agent to itself.
class CharacterDriver final : public Behaviour {
    BC_COMPONENT(CharacterDriver, Behaviour)
  public:
    Handle<Transform> target;
    // The target must move this far, or a tenth of the way between them if more, before a new path is
    // asked for: a runner 50 m off does not re-plan for every step its quarry takes.
    float repathDistance = 0.1f;

    CharacterDriver() = default;
    CharacterDriver(const CharacterDriver& other);  // the designer values; the copy follows afresh

    void setTarget(Transform* t) { target = t; }
    void SetTarget(Transform* t) { setTarget(t); }
    void ClearTarget() { setTarget(nullptr); }

    void onEnable() override;
    void onUpdate() override;

  private:
    NavMeshAgent* agent();

    Handle<NavMeshAgent> agent_;
    HandleBase followed_;  // the target the agent was last sent toward
    glm::vec3 sent_{0.f};  // where it was sent
};

}  // namespace bc
