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
    std::size_t size() const { return textures_.size(); }

  private:
    const GlFunctions& gl_;
    std::unordered_map<std::string, GlTexture, NameHash, std::equal_to<>> textures_;  // empty: unreadable
};

}  // namespace bc
