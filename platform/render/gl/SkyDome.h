#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"

namespace bc {

class SceneLook;

// The sky behind a camera that clears to the skybox: one full-screen triangle at the far plane whose
// colour follows the direction of each pixel. By day (the look's sky colour at a luma of 0.25 or more) a
// gradient from a pale horizon to the sky's colour overhead with the sun's disc and glow where its light
// comes from; by night a darker gradient, the moon in the sun's place and stars fixed to the sky. Near
// the horizon it fades into the fog's colour as far as the fog hides the distance.
class SkyDome {
  public:
    static constexpr float kNightLuma = 0.25f;
    explicit SkyDome(const GlFunctions& gl);

    static bool isNight(const SceneLook& look);
    // Draws into the bound frame buffer where its depth is still the far plane's; one draw call. `farDistance`: how far the camera sees.
    void draw(const SceneLook& look, const glm::mat4& viewProj, const glm::vec3& eye, float farDistance);

  private:
    const GlFunctions& gl_;
    GlProgram program_;
    GlVertexArray vao_;
    GLint invViewProj_, eye_, sky_, sunDir_, night_, fogMode_, fogColor_, fogParams_, far_;
};

}  // namespace bc
