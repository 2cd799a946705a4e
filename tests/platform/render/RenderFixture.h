/*
 * Shared setup for tests that load scenes: it reads the fixture project, registers the render
 * types and ties both to a world and a scene loader. A test calls load first and then fetches
 * components by object path.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/World.h"

namespace bc::test {

inline const std::filesystem::path kRenderAssets = std::filesystem::path(BC_FIXTURES) / "render";

inline ProjectSettings renderProject() {
    std::vector<LoadError> errors;
    ProjectSettings p = ProjectSettings::load(kRenderAssets / "project.json", errors);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(errors.empty()) << describe(errors);
    return p;
}

inline TypeRegistry renderRegistry() {
    TypeRegistry r;
    registerRenderTypes(r);
    return r;
}

// A world of the render fixture project and a loader reading tests/fixtures/render as its assets.
class RenderFixture : public ::testing::Test {
  protected:
    // The order of these members matters: world is built from project, and loader from the three
    // above it.
    TypeRegistry registry = renderRegistry();
    ProjectSettings project = renderProject();
    World world{project.toWorldSettings()};
    SceneLoader loader{world, registry, project, kRenderAssets};

    // A failed ASSERT returns from load alone, so the calling test still runs on.
    void load(const char* scene) {
        const LoadResult r = loader.loadScene(scene);
        ASSERT_TRUE(r.ok()) << describe(r.errors);
    }
    template <class T>
    T* component(std::string_view path) const {
        // Null both when no object has that path and when the object lacks the component.
        GameObject* o = world.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace bc::test
