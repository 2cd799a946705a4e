/*
 * Gives a context its OpenGL calls as a table of function pointers, so code draws with
 * gl.Clear(...) on the table it was handed and not through global functions. The list macro takes
 * another macro as X and applies it to each pair of pointer type and name, and the struct expands
 * it into its members. GlContext owns a table, sets api in it, loads it with the context current
 * and hands it out by const reference. GlProgram keeps a pointer to the table, so the table must
 * outlive the programs made with it.
 */
#pragma once
#include <GL/glcorearb.h>

#include "platform/render/gl/GlApi.h"

namespace bc {

// Every OpenGL entry point the renderer calls (each one desktop 3.3 and ES 3.0 both have), as one list: the
// table below and the loader are made from it, so adding a call is one line.
#define BC_GL_FUNCTIONS(X)                                       \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                               \
    X(PFNGLSCISSORPROC, Scissor)                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, DepthMask)                             \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                     \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                         \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                           \
    X(PFNGLUNIFORM1IVPROC, Uniform1iv)                           \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)         \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                           \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                           \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)     \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXIMAGE3DPROC, TexImage3D)                           \
    X(PFNGLFRAMEBUFFERTEXTURELAYERPROC, FramebufferTextureLayer) \
    X(PFNGLCOLORMASKPROC, ColorMask)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)               \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                 \
    X(PFNGLFINISHPROC, Finish)

// The OpenGL calls of one context, loaded through that context's own lookup (EGL or SDL), so nothing
// depends on a loader library or on which driver answers.
struct GlFunctions {
// Turns one pair of the list into one member: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC
// Clear = nullptr;", called as gl.Clear(mask). The semicolon sits inside this macro because the
// list puts nothing between its entries. Members start null, and calling through a null pointer is
// undefined, so no entry may be used before load has succeeded. The macro is undefined again right
// after its use, to keep the helper name out of the files that include this header;
// BC_GL_FUNCTIONS stays defined for other expansions.
#define BC_GL_MEMBER(type, name) type name = nullptr;
    // Expands to the members in the order of the list. A new entry needs the matching pointer type
    // from glcorearb.h, since that type is what checks the arguments at each call, and a name not
    // yet in the list, since two members cannot share one. The list is a single macro held
    // together by the backslashes at its line ends: an entry added after the last one needs a
    // backslash on the line before it, or it falls outside the macro.
    BC_GL_FUNCTIONS(BC_GL_MEMBER)
#undef BC_GL_MEMBER

    // The language the context speaks; GlDialect turns sources and formats into it.
    GlApi api = GlApi::Desktop;

    using Lookup = void* (*)(const char* name);
    // False (with the missing name logged) when any entry point is absent.
    bool load(Lookup lookup);
};

}  // namespace bc
