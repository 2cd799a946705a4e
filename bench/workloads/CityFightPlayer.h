#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace bc {

// The city fight's target: walks a closed loop of street corners at a steady speed, its place a function
// of game time alone, so every run and every engine puts it in the same spot in the same frame. It moves
// in the late per-frame calls: the hunters' per-frame calls see where it stood as the frame began.
class CityFightPlayer final : public Behaviour {
    BC_COMPONENT(CityFightPlayer, Behaviour)
  public:
    float speed = 3.f;  // metres per second

    // The corners, walked in order and back to the first; it stands on the first at time 0.
    void setLoop(std::vector<glm::vec3> corners);
    // Where the loop puts it `seconds` after the start.
    glm::vec3 positionAt(double seconds) const;

    void onLateUpdate() override;

  private:
    std::vector<glm::vec3> corners_;
    std::vector<float> startsAt_;  // distance along the loop where each leg begins
    float length_ = 0.f;
};

}  // namespace bc
