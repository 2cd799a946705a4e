/*
 * Fills the function table by asking the given lookup for each listed entry point under its full
 * name, so Clear is looked up as glClear.
 */
#include "platform/render/gl/GlFunctions.h"

#include <spdlog/spdlog.h>

namespace bc {

bool GlFunctions::load(Lookup lookup) {
    bool ok = true;
#define BC_GL_LOAD(type, fn)                                              \
    fn = reinterpret_cast<type>(lookup("gl" #fn));                        \
    if (!fn) {                                                            \
        spdlog::error("OpenGL: the driver has no entry point gl{}", #fn); \
        ok = false;                                                       \
    }
    // A missing name does not stop the list, so one run logs them all.
    BC_GL_FUNCTIONS(BC_GL_LOAD)
#undef BC_GL_LOAD
    return ok;
}

}  // namespace bc
