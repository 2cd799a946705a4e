#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/World.h"

namespace bc::test {

inline const std::filesystem::path kDataAssets = std::filesystem::path(BC_FIXTURES) / "data";

inline ProjectSettings fixtureProject() {
    std::vector<LoadError> errors;
    ProjectSettings p = ProjectSettings::load(kDataAssets / "project.json", errors);
    EXPECT_TRUE(errors.empty()) << describe(errors);
    return p;
}

inline TypeRegistry testRegistry() {
    TypeRegistry r;
    registerTestTypes(r);
    return r;
}

// A world made from the fixture project, and a loader reading tests/fixtures/data as its assets folder.
class LoaderFixture : public ::testing::Test {
  protected:
    TypeRegistry registry = testRegistry();
    ProjectSettings project = fixtureProject();
    World world{project.toWorldSettings()};
    SceneLoader loader{world, registry, project, kDataAssets};

    // The first component of T on the object at `path` (active objects), or null.
    template <class T>
    T* component(std::string_view path) const {
        GameObject* o = world.find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (GameObject* o : world.objects())
            out.push_back(o->name());
        return out;
    }
};

}  // namespace bc::test
