/*
 * Reads each glTF model on its first request, shares it from then on, and serves as the world's
 * model library while it lives.
 */
#include "platform/render/ModelLibrary.h"

#include <spdlog/spdlog.h>

#include "platform/scene/World.h"

namespace bc {

ModelLibrary::ModelLibrary(World& world, std::filesystem::path assetsRoot) : world_(world), root_(std::move(assetsRoot)) {
    world_.setService(this);
}

ModelLibrary::~ModelLibrary() {
    if (world_.service<ModelLibrary>() == this) world_.setService<ModelLibrary>(nullptr);
}

std::shared_ptr<const GltfModel> ModelLibrary::find(std::string_view path) {
    if (auto it = models_.find(path); it != models_.end()) return it->second;
    std::vector<LoadError> errors;
    auto model = GltfModel::load(root_ / path, errors);
    if (!model) spdlog::error("model \"{}\" cannot be used, its figure is drawn from greybox parts:\n{}", path, describe(errors));
    // Null is stored too, so a failed path is neither read nor logged again.
    models_.emplace(std::string(path), model);
    return model;
}

}  // namespace bc
