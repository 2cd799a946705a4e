// Scene and template text through the loader: checked, and built and torn down when it checks clean.
// The registry holds the platform's components and the data tests' probe types, which have a field of
// every kind (structures, enumerations, lists, references, event lists).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TestTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Log.h"
#include "platform/scene/World.h"

namespace {

struct Loader {
    bc::TypeRegistry registry;
    bc::ProjectSettings project;
    bc::World world;
    bc::SceneLoader loader;

    Loader()
        : registry(types()),
          project(settings()),
          world(project.toWorldSettings()),
          loader(world, registry, project, BC_SOURCE_ASSETS) {}

    static bc::TypeRegistry types() {
        bc::TypeRegistry r;
        bc::registerPlatformTypes(r);
        bc::test::registerTestTypes(r);
        return r;
    }
    static bc::ProjectSettings settings() {
        (void)bc::Log::init("off");
        std::vector<bc::LoadError> errors;
        return bc::ProjectSettings::load(std::string(BC_SOURCE_ASSETS) + "/project.json", errors);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loader l;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!l.loader.validateText(text, "fuzz.json").empty()) return 0;
    if (l.loader.loadSceneText(text, "fuzz.json").ok()) l.world.unloadScene();
    return 0;
}
