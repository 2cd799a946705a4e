#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/RenderTarget.h"

namespace bc {

// Ambient occlusion from the picture's depth: where surfaces meet (a wall and the floor, a crate on the
// ground) the corner is darkened. Worked out at half the picture's size from a few depth taps round each
// pixel against the surface's facing (rebuilt from its neighbours' depths), then multiplied onto the
// picture's colour, smoothed as it is scaled up. Two full-screen draws.
class AmbientOcclusionPass {
  public:
    static constexpr float kRadius = 0.8f;     // metres round a point that can hide its sky
    static constexpr float kStrength = 2.2f;   // how dark a closed corner gets

    explicit AmbientOcclusionPass(const GlFunctions& gl);

    // Darkens `target`'s colour by its depth as drawn with this perspective projection; leaves `target`
    // bound with its viewport, the depth test on (less) and blending off. False when it cannot draw.
    bool apply(RenderTarget& target, const glm::mat4& projection);

  private:
    const GlFunctions& gl_;
    GlProgram occlusion_, multiply_;
    GlVertexArray vao_;
    RenderTarget half_;
    GLint depth_ = -1, proj_ = -1, texel_ = -1, radius_ = -1, strength_ = -1, picture_ = -1, step_ = -1;
};

}  // namespace bc
