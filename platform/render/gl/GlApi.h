#pragma once

namespace bc {

// Which OpenGL a context speaks: the desktop's 3.3 core, or ES 3.0 as phones have it.
enum class GlApi { Desktop, Es };

// "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
inline const char* describe(GlApi api) {
    return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
}

}  // namespace bc
