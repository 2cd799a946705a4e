#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Behaviour.h"

namespace bc {

// Turns its object by `angles` (degrees, about the object's own axes) over `duration` seconds, once, from
// wherever it stands when enabled; it then holds the end pose. Designers leave it disabled and have
// something enable it (a prop that topples when it breaks). Game time unless useUnscaledTime.
class RotationTween final : public Behaviour {
    BC_COMPONENT(RotationTween, Behaviour)
  public:
    glm::vec3 angles{90.f, 0.f, 0.f};
    float duration = 1.f;
    bool useUnscaledTime = false;

    RotationTween() = default;
    // A copy keeps the designer values and starts from its own pose.
    RotationTween(const RotationTween& o);

    void onEnable() override;
    void onUpdate() override;

    // 0 before the first enable, 1 once the turn is done.
    float progress() const { return progress_; }

  private:
    glm::quat from_{1.f, 0.f, 0.f, 0.f};
    float progress_ = 0.f;
    bool started_ = false;
};

}  // namespace bc
