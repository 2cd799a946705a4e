#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace bc {

// Built meshes kept on disk between runs, one file per scene content and build settings, named by a hash
// of both (docs/navmesh-cache.md). A missing, stale or damaged file is a miss, never an error.
class NavMeshCache {
  public:
    struct Key {
        std::uint64_t name = 0;   // names the file
        std::uint64_t check = 0;  // a second hash, stored inside, so a clash of names is a miss
    };
    static Key keyOf(std::string_view cacheKey, const NavMeshBuildSettings& settings);

    void setDir(std::filesystem::path dir) { dir_ = std::move(dir); }
    const std::filesystem::path& dir() const { return dir_; }
    bool enabled() const { return !dir_.empty(); }

    std::filesystem::path fileOf(const Key& key) const;
    std::unique_ptr<NavMesh> load(const Key& key) const;
    // Written beside and renamed into place, so a crash mid-write leaves no half file under the name.
    bool store(const Key& key, const NavMesh& mesh) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace bc
