#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshSearch.h"
#include "platform/runtime/Handle.h"

namespace bc {

class NavMesh;
class PathListener;
class Trackable;
class WorkerPool;

// Path requests gathered over a frame and searched together: on a worker pool when there is one (one
// Detour search per lane), all on the calling thread otherwise. The answers are handed back in the
// order the requests were queued, so the outcome is the same with any number of workers. A request
// whose owner is gone by the time its answer is due is dropped.
class PathQueue {
  public:
    void add(const Trackable& owner, PathListener& listener, const glm::vec3& from, const glm::vec3& to,
             std::uint32_t tag);
    std::size_t size() const { return requests_.size(); }

    // Searches what is queued on `mesh` (none: nothing is found) and hands out the answers.
    void run(NavMesh* mesh, WorkerPool* pool);
    // The searches were made for the mesh in use: call when another one replaces it.
    void meshChanged() { searches_.clear(); }

  private:
    struct Request {
        HandleBase owner;
        PathListener* listener = nullptr;
        glm::vec3 from{0.f}, to{0.f};
        std::uint32_t tag = 0;
    };
    struct Answer {
        std::vector<glm::vec3> corners;  // kept between runs: no allocation once warm
        bool found = false;
    };

    bool searchesFor(const NavMesh& mesh, std::size_t lanes);
    void handOut();

    std::vector<Request> requests_, running_;
    std::vector<Answer> answers_;
    std::vector<std::unique_ptr<NavMeshSearch>> searches_;
};

}  // namespace bc
