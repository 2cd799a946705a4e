#pragma once
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

enum class LightType : int { Directional, Point, Spot };
enum class LightShadows : int { None, Hard, Soft };

// A light source. A directional light shines along its object's +Z from infinitely far; point and spot
// lights reach `range` metres, a spot within `spotAngle` degrees (full cone) of its +Z. The scene's look
// service keeps the enabled ones and picks the sun among them.
class Light final : public Behaviour {
    BC_COMPONENT(Light, Behaviour)
  public:
    LightType lightType = LightType::Directional;  // "type" in scene files
    Color color{1.f, 1.f, 1.f, 1.f};
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;
    LightShadows shadows = LightShadows::None;

    bool castsShadows() const { return shadows != LightShadows::None; }
    // Where the light points (directional and spot), world space.
    glm::vec3 direction() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace bc
