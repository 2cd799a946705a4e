#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/LayeredBroadphase.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

namespace bc {

class Collider;
struct ColliderProxy;

// Ray, sweep and overlap queries on a Bullet world, through callbacks and scratch buffers kept between
// calls (no allocation per query). Casts skip what they start inside: Bullet's convex tests find no
// entry from inside, and meshes are hit from their outer side only.
//
// Rays and sphere casts also run on a `Lane` of scratch of their own over a list of trees chosen
// beforehand (`treesFor`): those calls change nothing shared, so several threads may make them at once
// while nothing else touches the scene.
class SceneQueries {
  public:
    using Trees = std::vector<const LayeredBroadphase::Tree*>;
    struct RayStep {
        const btDbvtNode* node;
        btScalar enter;  // where the ray enters the node's box, in metres from its start
    };
    // One thread's scratch for rays and sweeps.
    struct Lane {
        Lane();
        btSphereShape sphere{0.5f};
        btAlignedObjectArray<const btDbvtNode*> stack;
        std::vector<RayStep> rayStack;
    };

    SceneQueries(btCollisionWorld& world, LayeredBroadphase& broadphase);

    // The trees a query with this mask and trigger choice walks (the list may change at the next call).
    const Trees& treesFor(int layerMask, QueryTriggers q) {
        return broadphase_.treesFor(layerMask, q == QueryTriggers::Collide);
    }
    static bool raycastIn(const Trees& trees, Lane& lane, const glm::vec3& from, const glm::vec3& to,
                          int layerMask, QueryTriggers q, RaycastHit& hit);
    static bool sphereCastIn(const Trees& trees, Lane& lane, const glm::vec3& from, const glm::vec3& to,
                             float radius, int layerMask, QueryTriggers q, RaycastHit& hit);

    bool raycast(const glm::vec3& from, const glm::vec3& to, int layerMask, QueryTriggers q, RaycastHit& hit);
    bool sphereCast(const glm::vec3& from, const glm::vec3& to, float radius, int layerMask, QueryTriggers q,
                    RaycastHit& hit);
    std::size_t overlapSphere(const glm::vec3& centre, float radius, int layerMask, QueryTriggers q,
                              std::vector<Collider*>& out);

    // Whether an object can hold anything the mask and trigger choice let through, from its proxy.
    static bool mayHit(const btBroadphaseProxy* proxy, int layerMask, bool triggers);
    static bool accepts(const ColliderProxy* p, int layerMask, bool triggers);

  private:
    // The sphere swept from `from` to `to`, the closest hit.
    static bool sweep(const Trees& trees, Lane& lane, const glm::vec3& from, const glm::vec3& to, float radius,
                      int layerMask, QueryTriggers q, RaycastHit& hit);
    btCollisionWorld& world_;
    LayeredBroadphase& broadphase_;
    Lane main_;
    btCollisionObject probe_;
    std::vector<const btCollisionObject*> candidates_;
    std::uint32_t stamp_ = 0;
};

}  // namespace bc
