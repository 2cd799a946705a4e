#pragma once
#include <string_view>

#include "platform/render/gl/GlObject.h"

namespace bc {

// A linked vertex + fragment program. A shader that does not compile or link logs the driver's text with
// the program's name and leaves the program empty (drawing with it does nothing).
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlFunctions& gl, std::string_view name, const char* vertexSource,
              const char* fragmentSource);

    bool valid() const { return static_cast<bool>(program_); }
    GLuint id() const { return program_.id(); }
    // -1 when the program has no such uniform (or is empty); look up once, keep the number.
    GLint uniform(const char* name) const;

  private:
    const GlFunctions* gl_ = nullptr;
    GlProgramName program_;
};

}  // namespace bc
