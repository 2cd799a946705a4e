/*
 * Ties the lifetime of an OpenGL object name to a C++ holder, choosing the create and delete calls
 * at compile time from the kind. Id 0 marks an empty holder, and the destructor and move
 * assignment both release through reset. The holder stores a pointer to the function table, so the
 * table must outlive it, and the owning context must be current whenever a name is made or
 * released.
 */
#pragma once
#include <utility>

#include "platform/render/gl/GlFunctions.h"

namespace bc {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

// One OpenGL object name, deleted with its context's function when the holder goes. Move-only.
template <GlKind K>
class GlObject {
  public:
    GlObject() = default;
    explicit GlObject(const GlFunctions& gl) : gl_(&gl) {
        // No branch handles Program here, so a program holder built this way stays empty.
        if constexpr (K == GlKind::Buffer) gl.GenBuffers(1, &id_);
        if constexpr (K == GlKind::VertexArray) gl.GenVertexArrays(1, &id_);
        if constexpr (K == GlKind::Texture) gl.GenTextures(1, &id_);
        if constexpr (K == GlKind::Framebuffer) gl.GenFramebuffers(1, &id_);
        if constexpr (K == GlKind::Renderbuffer) gl.GenRenderbuffers(1, &id_);
    }
    // Takes a name made elsewhere (programs come from glCreateProgram).
    GlObject(const GlFunctions& gl, GLuint id) : gl_(&gl), id_(id) {}
    ~GlObject() { reset(); }
    // Leaving 0 behind makes the source's destructor do nothing, so the name is deleted once.
    GlObject(GlObject&& o) noexcept : gl_(o.gl_), id_(std::exchange(o.id_, 0)) {}
    GlObject& operator=(GlObject&& o) noexcept {
        // The old name goes first, through its own table, before gl_ is replaced; without the self
        // check this would delete the name being kept.
        if (this != &o) {
            reset();
            gl_ = o.gl_;
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

    void reset() {
        if (!id_ || !gl_) return;
        if constexpr (K == GlKind::Buffer) gl_->DeleteBuffers(1, &id_);
        if constexpr (K == GlKind::VertexArray) gl_->DeleteVertexArrays(1, &id_);
        if constexpr (K == GlKind::Texture) gl_->DeleteTextures(1, &id_);
        if constexpr (K == GlKind::Framebuffer) gl_->DeleteFramebuffers(1, &id_);
        if constexpr (K == GlKind::Renderbuffer) gl_->DeleteRenderbuffers(1, &id_);
        if constexpr (K == GlKind::Program) gl_->DeleteProgram(id_);
        id_ = 0;
    }

  private:
    const GlFunctions* gl_ = nullptr;
    GLuint id_ = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;
using GlProgramName = GlObject<GlKind::Program>;

}  // namespace bc
