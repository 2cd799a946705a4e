#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/NameHash.h"
#include "platform/render/gl/GlObject.h"

namespace bc {

// Image files as textures, by their path under the assets folder ("textures/ClayShader.png"), read once
// (PNG and the other formats stb_image knows), repeating, smoothly filtered. A file that cannot be read
// is logged once by name and gives 0.
class ImageTextures {
  public:
    explicit ImageTextures(const GlFunctions& gl) : gl_(gl) {}

    GLuint get(const std::filesystem::path& assetsRoot, std::string_view name);
    // A surface's map (albedo, normal), mipmapped. A file that cannot be read, or whose sides are not
    // powers of two up to 4096, gives a magenta placeholder, logged once by name.
    GLuint surface(const std::filesystem::path& assetsRoot, std::string_view name);
    static constexpr int kMaxSurfaceSize = 4096;
    std::size_t size() const { return textures_.size(); }

  private:
    const GlFunctions& gl_;
    GLuint placeholder();
    std::unordered_map<std::string, GlTexture, NameHash, std::equal_to<>> textures_;  // empty: unreadable
    std::unordered_map<std::string, GlTexture, NameHash, std::equal_to<>> surfaces_;  // empty: the placeholder
    GlTexture placeholder_;
};

}  // namespace bc
