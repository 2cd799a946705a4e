/*
 * Compiles a vertex and a fragment shader, first passing each source through GlDialect for the
 * table's language, and links them into a program. The result reaches program_ only once
 * everything has succeeded, so a failure at any step leaves the object empty and uniform answers
 * -1.
 */
#include "platform/render/gl/GlProgram.h"

#include <string>

#include <spdlog/spdlog.h>

#include "platform/render/gl/GlDialect.h"

namespace bc {

namespace {

GLuint compile(const GlFunctions& gl, std::string_view name, GLenum type, const char* source) {
    const std::string spoken = GlDialect::shaderSource(gl.api, source);
    const char* text = spoken.c_str();
    const GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &text, nullptr);
    gl.CompileShader(s);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return s;
    GLint length = 0;
    gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The driver's length counts the closing zero. At least one byte is kept so that there is room
    // to write when it reports 0, and c_str() ends the message at the first zero.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    gl.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    spdlog::error("shader \"{}\" ({}) does not compile:\n{}", name,
                  type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
    gl.DeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const GlFunctions& gl, std::string_view name, const char* vertexSource,
                     const char* fragmentSource)
    : gl_(&gl) {
    const GLuint vs = compile(gl, name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(gl, name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before either is checked, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) gl.DeleteShader(vs);
        if (fs) gl.DeleteShader(fs);
        return;
    }
    GlProgramName p(gl, gl.CreateProgram());
    gl.AttachShader(p.id(), vs);
    gl.AttachShader(p.id(), fs);
    gl.LinkProgram(p.id());
    // A shader still attached is only marked for deletion and goes away with the program, so this
    // suits a good link and a failed one alike.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(p.id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(p.id(), GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        gl.GetProgramInfoLog(p.id(), static_cast<GLsizei>(log.size()), nullptr, log.data());
        spdlog::error("shader \"{}\" does not link:\n{}", name, log.c_str());
        return;
    }
    program_ = std::move(p);
}

GLint GlProgram::uniform(const char* name) const {
    return program_ ? gl_->GetUniformLocation(program_.id(), name) : -1;
}

}  // namespace bc
