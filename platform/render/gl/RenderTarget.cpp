/*
 * Builds an offscreen frame buffer from two textures of one size, a colour picture and a
 * depth-stencil picture, and asks the driver whether the pair can be drawn into. Another size
 * replaces all three GL objects, so texture ids taken earlier no longer hold. The frame buffer is
 * still bound after a successful build.
 */
#include "platform/render/gl/RenderTarget.h"

#include <spdlog/spdlog.h>

#include "platform/render/gl/TextureBytes.h"

namespace bc {

bool RenderTarget::make(const GlFunctions& gl, int w, int h, bool smooth) {
    if (fbo && width == w && height == h) return true;
    fbo = GlFramebuffer(gl);
    color = GlTexture(gl);
    depth = GlTexture(gl);
    width = w;
    height = h;
    gl.BindTexture(GL_TEXTURE_2D, color.id());
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    TextureBytes::note(w, h, 4);
    // Chosen for the colour texture only; the depth texture is sampled with nearest filtering in
    // either case.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, depth.id());
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    TextureBytes::note(w, h, 4);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo.id());
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.id(), 0);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth.id(), 0);
    const bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Emptying the target also sets its size to 0 by 0, so the next call builds again rather than
    // returning early.
    if (!ok) {
        spdlog::error("renderer: a {}x{} frame buffer is not complete", w, h);
        *this = RenderTarget{};
    }
    return ok;
}

}  // namespace bc
