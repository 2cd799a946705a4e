#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl/GlObject.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/RenderTarget.h"

namespace bc {

// Ambient occlusion from the picture's depth: where surfaces meet (a wall and the floor, a crate on the
// ground) the corner is darkened. Worked out at half the picture's size from a few depth taps round each
// pixel against the surface's facing (rebuilt from its neighbours' depths; faded where that surface is
// seen almost edge-on), blurred across and down by depth (edges stay sharp), then multiplied onto the
// picture's colour, filtered as it is scaled up. Four full-screen draws, three at half size.
class AmbientOcclusionPass {
  public:
    static constexpr float kRadius = 0.8f;     // metres round a point that can hide its sky
    static constexpr float kStrength = 2.2f;   // how dark a closed corner gets

    explicit AmbientOcclusionPass(const GlFunctions& gl);

    // Darkens `target`'s colour by its depth as drawn with this perspective projection; leaves `target`
    // bound with its viewport, the depth test on (less) and blending off. False when it cannot draw.
    bool apply(RenderTarget& target, const glm::mat4& projection);

  private:
    // One half of the blur, `from` into `to` (the blur program in use, texture unit 0 active).
    void blur(const RenderTarget& from, RenderTarget& to, int stepX, int stepY);

    const GlFunctions& gl_;
    GlProgram occlusion_, blur_, multiply_;
    GlVertexArray vao_;
    RenderTarget half_, blurred_;  // the occlusion (filtered when scaled up), and the blur's middle step
    GLint depth_ = -1, proj_ = -1, texel_ = -1, radius_ = -1, strength_ = -1;
    GLint blurSource_ = -1, step_ = -1, picture_ = -1;
};

}  // namespace bc
