#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimatorGraphLoader.h"
#include "platform/data/LoadError.h"

namespace bc {

class AnimatorGraph;
class TypeRegistry;
class World;

// The animator graphs of a run, each file read once and shared by every animator that plays it. A file
// that fails is remembered as failed: its errors are logged once, and every animator given it stays idle.
// A service: animators find it through world().service<AnimatorGraphLibrary>(). The registry must
// outlive it.
class AnimatorGraphLibrary {
  public:
    AnimatorGraphLibrary(World& world, const TypeRegistry& registry, std::filesystem::path assetsRoot);
    ~AnimatorGraphLibrary();
    AnimatorGraphLibrary(const AnimatorGraphLibrary&) = delete;
    AnimatorGraphLibrary& operator=(const AnimatorGraphLibrary&) = delete;

    // `path` relative to the assets folder ("animators/Hero.json"); null when the file fails.
    std::shared_ptr<const AnimatorGraph> get(std::string_view path);
    // A graph from text, kept under `path` as if read from there (tools, tests); replaces what was there.
    std::shared_ptr<const AnimatorGraph> put(std::string_view path, std::string_view json);
    // The faults of a path that failed; empty for one that loaded or was never asked for.
    const std::vector<LoadError>& errors(std::string_view path) const;
    // Checks a file without keeping it (the scene validator).
    std::vector<LoadError> validate(std::string_view path) const;
    std::size_t size() const { return cache_.size(); }

    const AnimatorGraphLoader& loader() const { return loader_; }

  private:
    struct Entry {
        std::shared_ptr<const AnimatorGraph> graph;
        std::vector<LoadError> errors;
    };
    static std::string key(std::string_view path);
    Entry& remember(std::string key, std::shared_ptr<const AnimatorGraph> graph,
                    std::vector<LoadError> errors);

    World& world_;
    AnimatorGraphLoader loader_;
    std::unordered_map<std::string, Entry> cache_;
};

}  // namespace bc
