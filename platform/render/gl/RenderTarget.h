#pragma once

#include "platform/render/gl/GlObject.h"

namespace bc {

// A frame buffer of a colour texture and a depth-stencil texture (read back by the ambient occlusion): the
// screen's picture, a camera's target texture, the offscreen picture of a camera with an image effect.
struct RenderTarget {
    GlFramebuffer fbo;
    GlTexture color;
    GlTexture depth;
    int width = 0, height = 0;

    // Makes the buffers at this size; nothing to do when they are that size already. False (logged, the
    // target left empty) when the driver cannot make them. `smooth`: the colour is sampled with linear
    // filtering (a texture shown at another size); off, each pixel is read as it is, which is exact and
    // cheaper for a picture read back at its own size.
    bool make(const GlFunctions& gl, int width, int height, bool smooth = true);
};

}  // namespace bc
