#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/GltfModel.h"

using namespace bc;

namespace {

std::vector<std::filesystem::path> shippedModels() {
    std::vector<std::filesystem::path> paths;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(BC_ASSETS) + "/models"))
        if (e.is_regular_file()) paths.push_back(e.path());
    return paths;
}

}  // namespace

// Every model under assets/models reads through the import with no error and has triangles to draw; the
// characters are skinned, with a grip node in each hand for what they hold.
TEST(ShippedModels, EveryModelImportsClean) {
    const std::vector<std::filesystem::path> paths = shippedModels();
    ASSERT_GE(paths.size(), 30u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(path.extension(), ".glb");
        std::vector<LoadError> errors;
        const auto model = GltfModel::load(path, errors);
        ASSERT_NE(model, nullptr) << (errors.empty() ? "" : errors.front().text());
        EXPECT_TRUE(errors.empty());
        EXPECT_FALSE(model->indices().empty());
        EXPECT_GT(model->height(), 0.01f);
        if (path.parent_path().filename() != "characters") continue;
        EXPECT_TRUE(model->skinned());
        EXPECT_GE(model->findNode("Grip.R"), 0);
        EXPECT_GE(model->findNode("Grip.L"), 0);
        EXPECT_GE(model->clips().size(), 9u);
    }
}
