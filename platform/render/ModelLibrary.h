#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/GltfModel.h"
#include "platform/render/NameHash.h"

namespace bc {

class World;

// glTF models by their path under the assets folder ("models/Thug.gltf"), each read once and shared. A
// model that cannot be used is logged once with what is wrong (file, where, what) and gives null, so
// whoever asked draws its fallback.
class ModelLibrary {
  public:
    ModelLibrary(World& world, std::filesystem::path assetsRoot);
    ~ModelLibrary();
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    std::shared_ptr<const GltfModel> find(std::string_view path);
    const std::filesystem::path& assetsRoot() const { return root_; }

  private:
    World& world_;
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<const GltfModel>, NameHash, std::equal_to<>> models_;
};

}  // namespace bc
