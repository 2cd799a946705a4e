/*
 * Loads image files into GL textures and keeps them by name in two separate maps, one filled by
 * get and one by surface. Both methods look the name up first, then put an empty entry in their
 * map before reading the file, so a failure is remembered and neither retried nor logged again.
 * The lookup uses the name alone: a later call with another assets folder still returns the first
 * result.
 */
#include "platform/render/gl/ImageTextures.h"

#include <algorithm>
#include <cstdint>

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include "platform/render/gl/TextureBytes.h"

namespace bc {

GLuint ImageTextures::get(const std::filesystem::path& assetsRoot, std::string_view name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.id();
    GlTexture& t = textures_[std::string(name)];
    const std::filesystem::path file = assetsRoot / name;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        spdlog::warn("texture \"{}\": cannot read {} ({})", name, file.string(), stbi_failure_reason());
        return 0;
    }
    t = GlTexture(gl_);
    gl_.BindTexture(GL_TEXTURE_2D, t.id());
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run from the top, OpenGL's from the bottom: v = 0 is the picture's bottom row.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Rows trade places from the outside in: with h = 5, rows 0 and 4 swap, then 1 and 3, and row
    // 2 stays where it is.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels + static_cast<std::size_t>(y) * row, pixels + static_cast<std::size_t>(y + 1) * row,
                         pixels + static_cast<std::size_t>(h - 1 - y) * row);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    TextureBytes::note(w, h, 4);
    stbi_image_free(pixels);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return t.id();
}

}  // namespace bc

namespace bc {

namespace {

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass that test, hence n > 0.
bool powerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// Made when a surface first fails and shared by the later failures, whose own map entries stay
// empty.
GLuint ImageTextures::placeholder() {
    if (placeholder_) return placeholder_.id();
    placeholder_ = GlTexture(gl_);
    const std::uint8_t magenta[4] = {255, 0, 255, 255};
    gl_.BindTexture(GL_TEXTURE_2D, placeholder_.id());
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
    TextureBytes::note(1, 1, 4);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return placeholder_.id();
}

GLuint ImageTextures::surface(const std::filesystem::path& assetsRoot, std::string_view name) {
    if (auto it = surfaces_.find(name); it != surfaces_.end()) return it->second ? it->second.id() : placeholder();
    GlTexture& t = surfaces_[std::string(name)];
    const std::filesystem::path file = assetsRoot / name;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        spdlog::warn("texture \"{}\": cannot read {} ({}): drawn magenta", name, file.string(), stbi_failure_reason());
        return placeholder();
    }
    // Each side is tested alone, so 1024x256 passes while 300x300 and 8192x8192 do not.
    if (!powerOfTwo(w) || !powerOfTwo(h) || w > kMaxSurfaceSize || h > kMaxSurfaceSize) {
        stbi_image_free(pixels);
        spdlog::warn("texture \"{}\": {} is {}x{}, expected sides that are powers of two up to {}: drawn magenta",
                     name, file.string(), w, h, kMaxSurfaceSize);
        return placeholder();
    }
    t = GlTexture(gl_);
    gl_.BindTexture(GL_TEXTURE_2D, t.id());
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    // Builds the smaller levels from level 0, so it must follow TexImage2D; the minifying filter
    // set below reads them.
    gl_.GenerateMipmap(GL_TEXTURE_2D);
    TextureBytes::note(w, h, 4, true);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return t.id();
}

}  // namespace bc
