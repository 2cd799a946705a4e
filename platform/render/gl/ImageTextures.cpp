#include "platform/render/gl/ImageTextures.h"

#include <algorithm>

#include <spdlog/spdlog.h>
#include <stb_image.h>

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
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels + static_cast<std::size_t>(y) * row, pixels + static_cast<std::size_t>(y + 1) * row,
                         pixels + static_cast<std::size_t>(h - 1 - y) * row);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    stbi_image_free(pixels);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    return t.id();
}

}  // namespace bc
