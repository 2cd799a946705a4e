#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/LoadError.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace bc {

// Reads a materials file (docs/materials-format.md) into shaders and materials, every fault reported
// with the file and its JSON path. Internal to the material library.
class MaterialFile {
  public:
    struct Contents {
        std::vector<Shader> shaders;
        std::vector<Material> materials;
    };
    // The shaders the library has already, by name; null when it has none of that name.
    using ShaderLookup = std::function<const Shader*(std::string_view)>;

    // False when the file has errors; `out` is then incomplete and must not be used. Shader code files
    // are read from under `assetsRoot`.
    static bool parse(std::string_view text, const std::string& file,
                      const std::shared_ptr<PropertyNames>& names, const ShaderLookup& known, Contents& out,
                      std::vector<LoadError>& errors, const std::filesystem::path& assetsRoot = {});
};

}  // namespace bc
