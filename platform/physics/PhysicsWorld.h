#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

namespace bc {

class CastListener;
class CastQueue;
class Collider;
class PhysicsScene;
class Trackable;
class ProjectSettings;
class World;

// The physics service (Bullet underneath). Each physics step of the frame it moves static and kinematic
// colliders whose transforms changed, simulates one fixed step, writes the dynamic bodies' poses back
// to their transforms, then reports contacts to the behaviours on both sides: trigger enter / stay /
// exit and collision enter / exit. Without project settings every layer collides with every other.
//
// Queries ignore trigger volumes unless asked, and the collider a cast starts inside. A zero direction, a
// negative distance or radius finds nothing. They see colliders enabled since the last step, at the
// poses of the last step. The service may go before the world (its components then do nothing), never
// after it.
class PhysicsWorld {
  public:
    PhysicsWorld(World& world, const ProjectSettings* project);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    bool linecast(const glm::vec3& from, const glm::vec3& to, int layerMask, RaycastHit& hit,
                  QueryTriggers triggers = QueryTriggers::Ignore);
    bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    int layerMask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider touching the ball (each once), into `out` (cleared first); returns how many.
    std::size_t overlapSphere(const glm::vec3& centre, float radius, int layerMask,
                              std::vector<Collider*>& out, QueryTriggers triggers = QueryTriggers::Ignore);

    // Casts queued to run together, on the world's `WorkerPool` service when it has one, at the start of
    // the next physics step (before the simulation moves anything) or at `runQueuedCasts`. Each answer
    // goes to `listener` with `tag`, in the order queued, unless `owner` is gone by then. Casts that could
    // find nothing (see above) are answered "nothing hit" like the others.
    void queueLinecast(const Trackable& owner, CastListener& listener, const glm::vec3& from,
                       const glm::vec3& to, int layerMask, std::uint32_t tag = 0,
                       QueryTriggers triggers = QueryTriggers::Ignore);
    void queueSphereCast(const Trackable& owner, CastListener& listener, const glm::vec3& origin, float radius,
                         const glm::vec3& direction, float maxDistance, int layerMask, std::uint32_t tag = 0,
                         QueryTriggers triggers = QueryTriggers::Ignore);
    void runQueuedCasts();
    std::size_t queuedCasts() const;

    // One physics step by hand (tools, benchmarks); the frame's physics phase calls it once per step.
    void step();

    // What is in the simulation now (colliders waiting for the next step not counted).
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    // For the components.
    PhysicsScene& scene() { return *scene_; }

  private:
    struct Link {
        PhysicsWorld* target = nullptr;
    };
    World& world_;
    std::shared_ptr<Link> link_;  // the frame hook's way back here; cleared when the service goes
    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<CastQueue> casts_;
};

}  // namespace bc
