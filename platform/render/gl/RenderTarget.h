#pragma once

#include "platform/render/gl/GlObject.h"

namespace bc {

// A frame buffer of a colour texture and a depth-stencil buffer: the screen's picture, a camera's target
// texture, the offscreen picture of a camera with an image effect.
struct RenderTarget {
    GlFramebuffer fbo;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0, height = 0;

    // Makes the buffers at this size; nothing to do when they are that size already. False (logged, the
    // target left empty) when the driver cannot make them.
    bool make(const GlFunctions& gl, int width, int height);
};

}  // namespace bc
