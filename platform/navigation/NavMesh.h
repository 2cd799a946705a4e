#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshSearch.h"
#include "platform/navigation/NavMeshTiles.h"
#include "platform/navigation/RecastPtr.h"

namespace bc {

// A built navigation mesh (Detour tiles) and the queries on it. Queries reuse buffers of their own, so a
// mesh is used from one thread at a time, except for path searches made each on a search of its own
// (`makeSearch`), which several threads may run at once while the mesh stays as it is.
class NavMesh {
  public:
    // How far from a point the mesh is searched for it: 2 m around, 4 m up and down.
    static constexpr glm::vec3 kDefaultExtents{2.f, 4.f, 2.f};
    // The second, wider search for a goal well off the mesh, or for the reachable point nearest to it.
    static constexpr glm::vec3 kWideExtents{25.f, 25.f, 25.f};

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null (with `error` set when given) when the geometry is bad or holds nothing walkable.
    static std::unique_ptr<NavMesh> buildFromTriangles(std::span<const glm::vec3> vertices,
                                                       std::span<const int> indices,
                                                       const NavMeshBuildSettings& settings,
                                                       std::string* error = nullptr);
    static std::unique_ptr<NavMesh> buildFromTriangles(const NavMeshGeometry& geometry,
                                                       const NavMeshBuildSettings& settings,
                                                       std::string* error = nullptr) {
        return buildFromTriangles(geometry.vertices, geometry.indices, settings, error);
    }

    // The settings and Detour tiles as bytes, and back. A blob that is cut short, damaged or of another
    // format version gives null.
    std::vector<std::uint8_t> serialize() const;
    static std::unique_ptr<NavMesh> deserialize(std::span<const std::uint8_t> bytes,
                                                std::string* error = nullptr);

    // The corners of the straight path from `from` to `to` (both ends included). False, with `corners`
    // untouched, when either end has no mesh within `extents`. When `to` cannot be reached (it stands on
    // a part of the mesh not joined to the start's: a roof, a closed room) the path ends at the reachable
    // point nearest to it, and `partial` (when given) says so.
    bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners,
                  const glm::vec3& extents = kDefaultExtents, bool* partial = nullptr) {
        return findPath(own_, from, to, corners, extents, partial);
    }
    // The same on another search (null when Detour has no memory for one).
    bool findPath(NavMeshSearch& search, const glm::vec3& from, const glm::vec3& to,
                  std::vector<glm::vec3>& corners, const glm::vec3& extents = kDefaultExtents,
                  bool* partial = nullptr) const;
    std::unique_ptr<NavMeshSearch> makeSearch() const;
    // The point of the mesh nearest to `p` within `extents`.
    bool nearestPoint(const glm::vec3& p, glm::vec3& out, const glm::vec3& extents = kDefaultExtents) const;
    // Walks the ground from `from` toward `to` (heights follow the mesh). True when an edge of the mesh
    // stops the walk before `to`; a start off the mesh is stopped at once.
    bool raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit);
    // Whether `p` stands on the mesh: over a polygon, and within `verticalTolerance` of its surface.
    bool isOnMesh(const glm::vec3& p, float verticalTolerance = 0.5f) const;

    // The polygon nearest to `p` inside the box of half-size `extents`, and the point on it; with
    // `island` >= 0, only polygons of that island. Distance counts as Detour's does: straight, except
    // that a point right above or below a polygon is as good as on it within a climb's height.
    bool nearestPoly(const glm::vec3& p, const glm::vec3& extents, dtPolyRef& ref, glm::vec3& out,
                     int island = -1) const {
        return nearestPoly(*own_.query, p, extents, ref, out, island);
    }
    // Parts of the mesh joined by walking get one number each; -1 for no polygon.
    int islandOf(dtPolyRef ref) const;
    // The reachable point from the island of `from` nearest to `to` (searched near `to`, then wider).
    bool nearestReachable(dtPolyRef from, const glm::vec3& to, dtPolyRef& ref, glm::vec3& out) const {
        return nearestReachable(*own_.query, from, to, ref, out);
    }

    const NavMeshBuildSettings& settings() const { return settings_; }
    int tileCount() const;
    int polygonCount() const;

    // For the crowd and the benchmarks' raw baselines.
    dtNavMesh& detour() { return *mesh_; }
    dtNavMeshQuery& query() { return *own_.query; }
    const dtQueryFilter& filter() const { return filter_; }

  private:
    NavMesh() = default;
    static std::unique_ptr<NavMesh> fromTiles(NavMeshTiles tiles, const NavMeshBuildSettings& settings,
                                              std::string* error);
    void findIslands();
    bool initSearch(NavMeshSearch& search) const;
    bool nearestPoly(const dtNavMeshQuery& query, const glm::vec3& p, const glm::vec3& extents, dtPolyRef& ref,
                     glm::vec3& out, int island) const;
    bool nearestReachable(const dtNavMeshQuery& query, dtPolyRef from, const glm::vec3& to, dtPolyRef& ref,
                          glm::vec3& out) const;
    int islandIndex(dtPolyRef ref) const;

    NavMeshBuildSettings settings_;
    recast::NavMeshPtr mesh_;
    NavMeshSearch own_;
    dtQueryFilter filter_;
    std::vector<int> tileBase_;  // per tile index: where its polygons start in islands_
    std::vector<int> islands_;
};

}  // namespace bc
