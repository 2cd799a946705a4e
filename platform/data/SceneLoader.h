#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/LoadError.h"
#include "platform/data/LoadResult.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoadOperation.h"

namespace bc {

class GameObject;
class TypeRegistry;
class World;

// Loads scene and template files into a world. Every file is read and checked in full before the world
// is touched: a file with errors changes nothing, and a scene that loads replaces the current one (kept
// objects stay). Paths are relative to the assets folder. Tags and layers are the world's.
// The registry must outlive the loader; the loader must not outlive the world.
class SceneLoader {
  public:
    // What listeners hear once a scene is built (every object created and enabled, none started yet).
    struct Loaded {
        std::string path;
        int buildIndex;             // -1 for a scene not in the build list
        std::uint64_t contentHash;  // of the file's text
    };

    SceneLoader(World& world, const TypeRegistry& registry, const ProjectSettings& project,
                std::filesystem::path assetsRoot);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // At once: for boot, tools and tests; not from inside a frame callback (use loadSceneAsync there).
    LoadResult loadScene(const std::filesystem::path& file);
    LoadResult loadSceneText(std::string_view json, std::string_view fileNameForErrors);
    // Reads on a loading thread; builds at the end of the first frame after the read is done.
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::filesystem::path& file);

    // Checks a scene or template file without building anything (the scene validator).
    std::vector<LoadError> validate(const std::filesystem::path& file) const;
    std::vector<LoadError> validateText(std::string_view json, std::string_view fileNameForErrors) const;

    // A template file built once as a world template, for World::instantiate; null (with errors) when
    // the file fails.
    GameObject* loadTemplate(const std::filesystem::path& file, std::vector<LoadError>* errors = nullptr);

    void onSceneLoaded(std::function<void(const Loaded&)> listener);
    // Headless runs of fixed frames (tests, scenarios, bots): an asynchronous load asked for in a frame is
    // built at the end of that frame, the read waited for, so a run lands in a new scene at the same frame
    // every time. Off by default: a windowed game keeps playing while the read runs.
    void setWaitForReads(bool on);

    int activeSceneIndex() const;  // -1 before the first load, or for a scene not in the build list
    const std::string& activeScenePath() const;
    const ProjectSettings& project() const;
    const std::filesystem::path& assetsRoot() const;

  private:
    class Core;
    std::shared_ptr<Core> core_;
};

}  // namespace bc
