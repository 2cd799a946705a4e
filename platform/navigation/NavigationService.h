#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/AgentCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/PathQueue.h"

namespace bc {

class PathListener;
class Trackable;
class World;

// The navigation of one world: the mesh of the current scene, built from the scene's static walkable
// geometry and cached by a key made from the scene's content (in memory, and on disk when a cache folder
// is set), the path queries on it, and the crowd that moves the agents after the per-frame calls.
class NavigationService {
  public:
    using GeometrySource = std::function<void(NavMeshGeometry&)>;

    explicit NavigationService(World& world, NavMeshBuildSettings settings = {});
    ~NavigationService();
    NavigationService(const NavigationService&) = delete;
    NavigationService& operator=(const NavigationService&) = delete;

    // ---- building ----
    const NavMeshBuildSettings& settings() const { return settings_; }
    void setSettings(const NavMeshBuildSettings& settings) { settings_ = settings; }
    // Colliders on these layers make the mesh (bit n: layer n); all layers at first.
    void setLayerMask(std::uint32_t mask) { layerMask_ = mask; }
    std::uint32_t layerMask() const { return layerMask_; }
    // Where built meshes are kept between runs; empty (the default): in memory only.
    void setCacheDir(std::filesystem::path dir);

    // Makes the mesh of the current scene from its static colliders (enabled, not triggers, on active
    // objects, with no body above them, on the layer mask), or takes it from the cache when `cacheKey`
    // was built before with the same settings. An empty key builds and caches nothing. The agents move
    // onto the new mesh. False, with no mesh at all (agents stand, queries find nothing) and the reason in
    // lastError(), when the scene has nothing walkable.
    bool build(std::string_view cacheKey);
    // The same with geometry from elsewhere; `source` runs only when the cache has no mesh for the key.
    bool build(std::string_view cacheKey, const GeometrySource& source);
    // Meshes Recast was asked to make so far (cache hits and scenes with no geometry do not count), and
    // meshes read from the cache folder.
    int buildCount() const { return builds_; }
    int diskLoadCount() const { return diskLoads_; }
    const std::string& lastError() const { return lastError_; }
    void clearMemoryCache();

    NavMesh* mesh() const { return mesh_; }

    // ---- queries on the current mesh (see NavMesh); with none, paths and points are not found (outputs
    // untouched) and a raycast is stopped where it starts ----
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    bool nearestPoint(const glm::vec3& p, glm::vec3& out,
                      const glm::vec3& extents = NavMesh::kDefaultExtents);
    bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);
    bool isOnMesh(const glm::vec3& p, float verticalTolerance = 0.5f);
    // A path search queued to run with the others after the frame's per-frame calls (before the crowd
    // steps), on the world's `WorkerPool` service when it has one, or at `runQueuedPaths`. Each answer
    // goes to `listener` with `tag`, in the order queued, unless `owner` is gone by then.
    void queuePath(const Trackable& owner, PathListener& listener, const glm::vec3& from, const glm::vec3& to,
                   std::uint32_t tag = 0);
    void runQueuedPaths();
    std::size_t queuedPaths() const { return paths_.size(); }

    AgentCrowd& crowd() { return crowd_; }

  private:
    void use(NavMesh* mesh);
    void collectColliders(NavMeshGeometry& out) const;

    World& world_;
    NavMeshBuildSettings settings_;
    std::uint32_t layerMask_ = 0xffffffffu;
    NavMeshCache disk_;
    std::unordered_map<std::uint64_t, std::unique_ptr<NavMesh>> meshes_;
    std::unique_ptr<NavMesh> uncached_;
    NavMesh* mesh_ = nullptr;
    AgentCrowd crowd_;
    PathQueue paths_;
    NavMeshGeometry scratch_;
    std::string lastError_;
    int builds_ = 0;
    int diskLoads_ = 0;
    std::shared_ptr<char> alive_;  // the frame hook goes quiet when this goes
};

}  // namespace bc
