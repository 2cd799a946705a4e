#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace bc {

class TypeRegistry;

// The menu camera's slow drift over the city backdrop: it sways about the place and heading the scene
// gives it, `offset` and `yawDegrees` at the widest, once every `period` seconds of game time. While the
// camera's animator is in the state `swoopState` (the menu plays it coming back from the level
// selection), the camera also sweeps down from `swoopRise` metres higher to its drift, over the state.
class CameraDrift : public Behaviour {
    BC_COMPONENT(CameraDrift, Behaviour)
  public:
    glm::vec3 offset{6.f, 0.5f, 3.f};
    float yawDegrees = 8.f;
    float period = 40.f;
    std::string swoopState = "Swoop";
    float swoopRise = 6.f;

    void onCreate() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    glm::vec3 basePosition_{0.f};
    glm::vec3 baseAngles_{0.f};
    float elapsed_ = 0.f;
};

}  // namespace bc
