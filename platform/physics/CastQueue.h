#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SceneQueries.h"
#include "platform/runtime/Handle.h"

namespace bc {

class CastListener;
class Trackable;
class WorkerPool;

// Line and sphere casts gathered over a physics step and run together: on a worker pool when there is
// one (each lane with scratch of its own), all on the calling thread otherwise. The answers are handed
// back in the order the casts were queued, so what the listeners do comes out the same with any number
// of workers. Every answer is of the scene as the run began (an earlier listener's changes are not seen
// by later answers). A cast whose owner is gone by the time its answer is due is dropped.
class CastQueue {
  public:
    CastQueue();

    void add(const Trackable& owner, CastListener& listener, const glm::vec3& from, const glm::vec3& to,
             float radius, int layerMask, QueryTriggers triggers, std::uint32_t tag);
    std::size_t size() const { return casts_.size(); }

    // Runs what is queued on the scene's queries (flushed by the caller) and hands out the answers.
    void run(SceneQueries& queries, WorkerPool* pool);

  private:
    struct Cast {
        HandleBase owner;
        CastListener* listener = nullptr;
        glm::vec3 from{0.f}, to{0.f};
        float radius = 0.f;  // 0: a line
        int layerMask = 0;
        QueryTriggers triggers = QueryTriggers::Ignore;
        std::uint32_t tag = 0;
        int trees = 0;  // which of this run's tree lists it walks
    };
    struct Answer {
        RaycastHit hit;
        bool found = false;
    };
    struct TreeChoice {
        int layerMask = 0;
        QueryTriggers triggers = QueryTriggers::Ignore;
        SceneQueries::Trees trees;
    };

    int chooseTrees(SceneQueries& queries, int layerMask, QueryTriggers triggers);
    static void cast(const Cast& c, const SceneQueries::Trees& trees, SceneQueries::Lane& lane, Answer& a);
    void handOut();

    std::vector<Cast> casts_, running_;
    std::vector<Answer> answers_;
    std::vector<TreeChoice> choices_;
    std::size_t choicesUsed_ = 0;
    std::vector<SceneQueries::Lane> lanes_;
};

}  // namespace bc
