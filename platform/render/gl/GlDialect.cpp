/*
 * Rewrites desktop shader sources for ES by swapping their header, and switches colour output off
 * for the bound frame buffer.
 */
#include "platform/render/gl/GlDialect.h"

namespace bc {

std::string GlDialect::shaderSource(GlApi api, std::string_view source) {
    const std::string_view desktop = kDesktopHeader;
    // The header must match exactly, newline included; a source shorter than it just fails the
    // comparison.
    if (api == GlApi::Desktop || source.substr(0, desktop.size()) != desktop) return std::string(source);
    std::string out = kEsHeader;
    out += "#line 2\n";
    out += source.substr(desktop.size());
    return out;
}

void GlDialect::drawNoColor(const GlFunctions& gl) {
    const GLenum none = GL_NONE;
    gl.DrawBuffers(1, &none);
}

}  // namespace bc
