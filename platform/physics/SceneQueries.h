#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

namespace bc {

class Collider;
class LayeredBroadphase;
struct ColliderProxy;

// Ray, sweep and overlap queries on a Bullet world, through callbacks and scratch buffers kept between
// calls (no allocation per query). Casts skip what they start inside: Bullet's convex tests find no
// entry from inside, and meshes are hit from their outer side only.
class SceneQueries {
  public:
    SceneQueries(btCollisionWorld& world, LayeredBroadphase& broadphase);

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
    bool sweep(const glm::vec3& from, const glm::vec3& to, float radius, int layerMask, QueryTriggers q,
               RaycastHit& hit);
    btCollisionWorld& world_;
    LayeredBroadphase& broadphase_;
    btSphereShape sphere_{0.5f};
    btCollisionObject probe_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    struct RayStep {
        const btDbvtNode* node;
        btScalar enter;  // where the ray enters the node's box, in metres from its start
    };
    std::vector<RayStep> rayStack_;
    std::vector<const btCollisionObject*> candidates_;
    std::uint32_t stamp_ = 0;
};

}  // namespace bc
