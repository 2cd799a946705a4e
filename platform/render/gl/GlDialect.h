#pragma once
#include <string>
#include <string_view>

#include "platform/render/gl/GlFunctions.h"

namespace bc {

// Everything that differs between desktop OpenGL 3.3 and OpenGL ES 3.0, in one place: the renderer's
// code and its shaders are written once, for the desktop, and pass through here.
//
// - Shaders start with `#version 330 core`; on ES that line becomes `#version 300 es` and the precisions
//   ES asks for (every float, int and sampler at highp, so both stages agree on shared uniforms). The
//   source is otherwise the same: it keeps to what both languages share (explicit conversions, `out`
//   fragment colours, `texture`).
// - Shadow depth textures: DEPTH_COMPONENT24 filled as unsigned ints, the pair both accept (ES refuses
//   floats for it).
// - A frame buffer without colour: glDrawBuffers with GL_NONE (ES has no glDrawBuffer).
// - Reading pixels back: RGBA bytes, the one format ES promises for a colour buffer.
// - Not used by the renderer, so absent from both: border clamping and colours, glPolygonMode, sRGB
//   frame buffers (gamma is done in the shaders), texture swizzles.
class GlDialect {
  public:
    static constexpr const char* kDesktopHeader = "#version 330 core\n";
    static constexpr const char* kEsHeader =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
        "precision highp sampler2DShadow;\nprecision highp sampler2DArrayShadow;\n";

    static constexpr GLenum kShadowDepthFormat = GL_DEPTH_COMPONENT24;
    static constexpr GLenum kShadowDepthType = GL_UNSIGNED_INT;
    static constexpr GLenum kReadFormat = GL_RGBA;
    static constexpr GLenum kReadType = GL_UNSIGNED_BYTE;

    // The source as the context's compiler wants it. Desktop sources pass unchanged; on ES the desktop
    // header is replaced and a `#line 2` keeps the driver's line numbers those of the source. A source
    // without the desktop header is left as it is (its compile log says why).
    static std::string shaderSource(GlApi api, std::string_view source);
    // The bound frame buffer draws no colour (a depth-only pass).
    static void drawNoColor(const GlFunctions& gl);
};

}  // namespace bc
