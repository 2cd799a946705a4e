#include "platform/physics/SceneQueries.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/BodyProxy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/LayeredBroadphase.h"
#include "platform/physics/PartLookup.h"
#include "platform/physics/Rigidbody.h"

namespace bc {

namespace {

constexpr float kStartInside = 1e-6f;  // a cast that meets something at its very start began inside it

glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

void fill(RaycastHit& hit, ColliderProxy* p, const glm::vec3& point, const glm::vec3& normal,
          float distance) {
    hit.collider = p->collider;
    hit.gameObject = p->gameObject;
    hit.rigidbody = p->rigidbody;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
}

struct ClosestRay final : btCollisionWorld::RayResultCallback {
    int mask = -1;
    bool triggers = false;
    ColliderProxy* best = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return SceneQueries::mayHit(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction || r.m_hitFraction <= kStartInside)
            return m_closestHitFraction;
        ColliderProxy* p =
            colliderPart(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!SceneQueries::accepts(p, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = p;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Whether a sweep met a static mesh's triangle from behind (it started inside, or the mesh is open there):
// like rays, sweeps see meshes from their outer side only.
bool fromBehind(const ColliderProxy& p, const btCollisionObject& object, int triangle, const btVector3& dir) {
    if (!p.shape.mesh || triangle < 0) return false;
    const unsigned char *vertices = nullptr, *indices = nullptr;
    int numVerts = 0, vertexStride = 0, indexStride = 0, numFaces = 0;
    PHY_ScalarType vertexType, indexType;
    p.shape.mesh->getLockedReadOnlyVertexIndexBase(&vertices, numVerts, vertexType, vertexStride, &indices,
                                                   indexStride, numFaces, indexType);
    bool behind = false;
    if (triangle < numFaces && vertexType == PHY_FLOAT) {
        btVector3 corner[3];
        for (int k = 0; k < 3; ++k) {
            const unsigned char* at = indices + triangle * indexStride;
            const int i = indexType == PHY_SHORT ? reinterpret_cast<const unsigned short*>(at)[k]
                                                 : reinterpret_cast<const int*>(at)[k];
            const float* v = reinterpret_cast<const float*>(vertices + i * vertexStride);
            corner[k] = btVector3(v[0], v[1], v[2]);
        }
        const btVector3 n =
            object.getWorldTransform().getBasis() * (corner[1] - corner[0]).cross(corner[2] - corner[0]);
        behind = n.dot(dir) > 0;
    }
    p.shape.mesh->unLockReadOnlyVertexBase(0);
    return behind;
}

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    int mask = -1;
    bool triggers = false;
    btVector3 direction{0, 0, 1};
    ColliderProxy* best = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return SceneQueries::mayHit(proxy, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction || r.m_hitFraction <= kStartInside)
            return m_closestHitFraction;
        ColliderProxy* p = colliderPart(r.m_hitCollisionObject,
                                        r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!SceneQueries::accepts(p, mask, triggers)) return m_closestHitFraction;
        if (r.m_localShapeInfo &&
            fromBehind(*p, *r.m_hitCollisionObject, r.m_localShapeInfo->m_triangleIndex, direction))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = p;
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// One candidate of a sweep, as Bullet's own sweep test meets it.
struct SweepTester final : btDbvt::ICollide {
    ClosestSweep* callback = nullptr;
    const btConvexShape* shape = nullptr;
    const btTransform *from = nullptr, *to = nullptr;
    void Process(const btDbvtNode* leaf) override {
        if (callback->m_closestHitFraction == btScalar(0)) return;
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        if (!callback->needsCollision(proxy)) return;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btCollisionWorld::objectQuerySingle(shape, *from, *to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), *callback, 0.f);
    }
};

// Bullet's contact test between the probe ball and one candidate: every collider part it touches.
struct Touching final : btCollisionWorld::ContactResultCallback {
    int mask = -1;
    bool triggers = false;
    std::uint32_t stamp = 0;
    std::vector<Collider*>* out = nullptr;
    const btCollisionObject* probe = nullptr;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.f) return 0.f;
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        // A compound's wrapper names the part in its index.
        ColliderProxy* p = colliderPart(other->getCollisionObject(), probeFirst ? index1 : index0);
        if (!SceneQueries::accepts(p, mask, triggers) || p->stamp == stamp) return 0.f;
        p->stamp = stamp;
        out->push_back(p->collider);
        return 0.f;
    }
};

struct Gather final : btDbvt::ICollide {
    std::vector<const btCollisionObject*>* out = nullptr;
    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

// Where the segment la -> lb (t in [0, 1]) enters a box of half extents h centred on the origin; false when
// it misses or starts inside.
bool rayBox(const btVector3& la, const btVector3& lb, const btVector3& h, btScalar& t, btVector3& normal) {
    btScalar t0 = 0.f, t1 = 1.f;
    int axis = -1;
    btScalar side = 0.f;
    for (int i = 0; i < 3; ++i) {
        const btScalar d = lb[i] - la[i];
        if (std::abs(d) < 1e-12f) {
            if (std::abs(la[i]) > h[i]) return false;
            continue;
        }
        btScalar tn = (-h[i] - la[i]) / d, tf = (h[i] - la[i]) / d;
        btScalar s = -1.f;
        if (tn > tf) {
            std::swap(tn, tf);
            s = 1.f;
        }
        if (tn > t0) {
            t0 = tn;
            axis = i;
            side = s;
        }
        t1 = std::min(t1, tf);
        if (t0 > t1) return false;
    }
    if (axis < 0) return false;  // starts inside
    normal = btVector3(0, 0, 0);
    normal[axis] = side;
    t = t0;
    return true;
}

// The first t in [0, 1] where |p + t d - c|^2 = r^2, coming from outside.
bool enterBall(const btVector3& p, const btVector3& d, const btVector3& c, btScalar r, btScalar& t) {
    const btVector3 m = p - c;
    const btScalar a = d.dot(d), half = m.dot(d), k = m.dot(m) - r * r;
    if (!(a > 0.f) || k <= 0.f) return false;
    const btScalar disc = half * half - a * k;
    if (disc < 0.f) return false;
    t = (-half - std::sqrt(disc)) / a;
    return t >= 0.f && t <= 1.f;
}

// The same for a capsule around the segment from -halfHeight to +halfHeight on `axis`.
bool rayCapsule(const btVector3& la, const btVector3& lb, btScalar radius, btScalar halfHeight, int axis,
                btScalar& t, btVector3& normal) {
    const btScalar along = la[axis];
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::clamp(along, -halfHeight, halfHeight);
    if ((la - nearest).length2() <= radius * radius) return false;  // starts inside
    const btVector3 d = lb - la;
    bool found = false;
    // The side: the infinite cylinder, where it lies between the caps.
    btVector3 mp = la, dp = d;
    mp[axis] = 0.f;
    dp[axis] = 0.f;
    if (btScalar tc; enterBall(mp, dp, btVector3(0, 0, 0), radius, tc)) {
        const btScalar y = along + d[axis] * tc;
        if (y >= -halfHeight && y <= halfHeight) {
            t = tc;
            normal = (mp + dp * tc) / radius;
            found = true;
        }
    }
    // The caps, each on its own side of the cylinder's end.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        btScalar tc = 0.f;
        if (!enterBall(la, d, c, radius, tc) || (found && tc >= t)) continue;
        const btScalar y = along + d[axis] * tc;
        if (end < 0.f ? y > end : y < end) continue;
        t = tc;
        normal = (la + d * tc - c) / radius;
        found = true;
    }
    return found;
}

// One shape in world pose w against the ray a -> b. False when the shape is not one tested here.
bool exactShape(const btCollisionShape& shape, const btTransform& w, const btVector3& a, const btVector3& b,
                bool& hit, btScalar& t, btVector3& normal) {
    const int type = shape.getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return false;
    const btVector3 la = w.invXform(a), lb = w.invXform(b);
    btVector3 n(0, 0, 0);
    if (type == BOX_SHAPE_PROXYTYPE) {
        hit = rayBox(la, lb, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, n);
    } else {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        hit = rayCapsule(la, lb, c.getRadius(), c.getHalfHeight(), c.getUpAxis(), t, n);
    }
    if (hit) normal = w.getBasis() * n;
    return true;
}

// Where the ray from `origin` (the inverse of its unit direction in `inverse`) enters a box, in metres, if
// that is no further than `reach`; 0 from inside. Slabs without branches: the walk tests two boxes a node.
inline bool entersBox(const btDbvtVolume& box, const btVector3& origin, const btVector3& inverse,
                      btScalar reach, btScalar& enter) {
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    btScalar t0 = 0.f, t1 = reach;
    for (int i = 0; i < 3; ++i) {
        const btScalar near = (lo[i] - origin[i]) * inverse[i];
        const btScalar far = (hi[i] - origin[i]) * inverse[i];
        t0 = std::max(t0, std::min(near, far));
        t1 = std::min(t1, std::max(near, far));
    }
    enter = t0;
    return t0 <= t1;
}

constexpr int kExactParts = 8;  // larger compounds keep Bullet's walk of their own tree

// Boxes and capsules, alone or as the parts of a small compound, tested exactly and handed to the
// callback the way Bullet would (a compound's part in the triangle index). False: left to Bullet.
bool exactRay(btCollisionObject& object, const btVector3& a, const btVector3& b, ClosestRay& cb) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& w = object.getWorldTransform();
    bool hit = false;
    btScalar t = 0.f;
    btVector3 normal(0, 0, 0);
    if (!shape.isCompound()) {
        if (!exactShape(shape, w, a, b, hit, t, normal)) return false;
        if (!hit) return true;
        btCollisionWorld::LocalRayResult r(&object, nullptr, normal, t);
        cb.addSingleResult(r, true);
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    const int parts = compound.getNumChildShapes();
    if (parts > kExactParts) return false;
    for (int i = 0; i < parts; ++i) {
        const int type = compound.getChildShape(i)->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return false;
    }
    for (int i = 0; i < parts; ++i) {
        if (!exactShape(*compound.getChildShape(i), w * compound.getChildTransform(i), a, b, hit, t,
                        normal) ||
            !hit)
            continue;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = i;
        btCollisionWorld::LocalRayResult r(&object, &info, normal, t);
        cb.addSingleResult(r, true);
    }
    return true;
}

}  // namespace

SceneQueries::Lane::Lane() {
    rayStack.reserve(128);
}

SceneQueries::SceneQueries(btCollisionWorld& world, LayeredBroadphase& broadphase)
    : world_(world), broadphase_(broadphase) {
    probe_.setCollisionShape(&main_.sphere);
    candidates_.reserve(64);
}

bool SceneQueries::mayHit(const btBroadphaseProxy* proxy, int layerMask, bool triggers) {
    // All from the proxy, which the broadphase has in hand: no trip to the object.
    if (proxy->m_collisionFilterMask == 0) return false;  // a body with no solid parts
    const int group = proxy->m_collisionFilterGroup;
    if (!triggers && (group & (kGroupStaticTrigger | kGroupBodyTrigger))) return false;
    const int layer = layerOfGroup(group);
    return layer < 0 || LayerMask::contains(layerMask, layer);
}

bool SceneQueries::accepts(const ColliderProxy* p, int layerMask, bool triggers) {
    return p && p->collider && LayerMask::contains(layerMask, p->layer) && (triggers || !p->trigger);
}

bool SceneQueries::raycast(const glm::vec3& from, const glm::vec3& to, int layerMask, QueryTriggers q,
                           RaycastHit& hit) {
    return raycastIn(treesFor(layerMask, q), main_, from, to, layerMask, q, hit);
}

bool SceneQueries::raycastIn(const Trees& trees, Lane& lane, const glm::vec3& from, const glm::vec3& to,
                             int layerMask, QueryTriggers q, RaycastHit& hit) {
    ClosestRay cb;
    cb.mask = layerMask;
    cb.triggers = q == QueryTriggers::Collide;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    const btVector3 a = toBt(from), b = toBt(to);
    const btScalar length = (b - a).length();
    if (!(length > 0.f)) return false;
    const btVector3 dir = (b - a) / length;
    btVector3 inverse;
    for (int i = 0; i < 3; ++i)
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    // Bullet's rayTest walks every broadphase box along the whole ray and tests each collider in them.
    // Walk the trees nearest box first instead, and cut the ray at the closest hit so far: what lies
    // behind a wall is never looked at. The closest hit is the same.
    const auto enters = [&](const btDbvtNode* n, btScalar reach, btScalar& enter) {
        return entersBox(n->volume, a, inverse, reach, enter);
    };
    // Only the trees of the layers asked for (and of bodies on several layers): a crowd on another layer
    // is never opened.
    std::vector<RayStep>& steps = lane.rayStack;
    steps.clear();
    for (const LayeredBroadphase::Tree* t : trees) {
        btScalar enter = 0.f;
        if (t->boxes.m_root && enters(t->boxes.m_root, length, enter))
            steps.push_back({t->boxes.m_root, enter});
    }
    std::sort(steps.begin(), steps.end(),
              [](const RayStep& x, const RayStep& y) { return x.enter > y.enter; });  // nearest on top
    while (!steps.empty()) {
        const RayStep step = steps.back();
        steps.pop_back();
        const btScalar reach = cb.m_closestHitFraction * length;
        if (step.enter >= reach) continue;
        const btDbvtNode* n = step.node;
        if (n->isleaf()) {
            auto* proxy = static_cast<btBroadphaseProxy*>(n->data);
            if (!cb.needsCollision(proxy)) continue;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            const btCollisionShape* shape = object->getCollisionShape();
            // Boxes and capsules, on their own or as a compound's few parts, by their exact surfaces: a
            // hundred times cheaper than Bullet's convex cast.
            if (exactRay(*object, a, b, cb)) continue;
            btTransform fromPose, toPose;
            fromPose.setIdentity();
            toPose.setIdentity();
            fromPose.setOrigin(a);
            toPose.setOrigin(b);
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape, object->getWorldTransform(), cb);
            continue;
        }
        btScalar e0 = 0.f, e1 = 0.f;
        const bool in0 = enters(n->childs[0], reach, e0);
        const bool in1 = enters(n->childs[1], reach, e1);
        // The nearer child goes on top, so it is walked first.
        if (in0 && in1) {
            if (e0 < e1) {
                steps.push_back({n->childs[1], e1});
                steps.push_back({n->childs[0], e0});
            } else {
                steps.push_back({n->childs[0], e0});
                steps.push_back({n->childs[1], e1});
            }
        } else if (in0) {
            steps.push_back({n->childs[0], e0});
        } else if (in1) {
            steps.push_back({n->childs[1], e1});
        }
    }
    if (!cb.best) return false;
    const float f = cb.m_closestHitFraction;
    fill(hit, cb.best, from + (to - from) * f, glm::normalize(toGlm(cb.normal)), glm::length(to - from) * f);
    return true;
}

bool SceneQueries::sphereCast(const glm::vec3& from, const glm::vec3& to, float radius, int layerMask,
                              QueryTriggers q, RaycastHit& hit) {
    return sphereCastIn(treesFor(layerMask, q), main_, from, to, radius, layerMask, q, hit);
}

bool SceneQueries::sphereCastIn(const Trees& trees, Lane& lane, const glm::vec3& from, const glm::vec3& to,
                                float radius, int layerMask, QueryTriggers q, RaycastHit& hit) {
    // The sphere meets whatever the line through its centre meets, at the latest where the line meets
    // it: the sweep need go no further than that (and a radius more, against rounding at the contact).
    // In a crowd the line stops at the first body, and the short sweep has a few boxes to try instead of
    // every one along the whole way.
    glm::vec3 end = to;
    if (RaycastHit line; raycastIn(trees, lane, from, to, layerMask, q, line)) {
        const float length = glm::length(to - from);
        const float reach = line.distance + radius;
        if (length > 0.f && reach < length) end = from + (to - from) * (reach / length);
    }
    return sweep(trees, lane, from, end, radius, layerMask, q, hit);
}

bool SceneQueries::sweep(const Trees& trees, Lane& lane, const glm::vec3& from, const glm::vec3& to,
                         float radius, int layerMask, QueryTriggers q, RaycastHit& hit) {
    btSphereShape& sphere = lane.sphere;
    sphere.setUnscaledRadius(radius);
    ClosestSweep cb;
    cb.mask = layerMask;
    cb.triggers = q == QueryTriggers::Collide;
    cb.direction = toBt(to - from);
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(toBt(from));
    b.setOrigin(toBt(to));
    // Bullet's convexSweepTest, walking only the trees of the layers asked for.
    const btVector3 span = b.getOrigin() - a.getOrigin();
    const btVector3 dir = span.fuzzyZero() ? btVector3(0, 0, 0) : span.normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    btVector3 boxMin, boxMax;
    sphere.getAabb(btTransform::getIdentity(), boxMin, boxMax);
    SweepTester tester;
    tester.callback = &cb;
    tester.shape = &sphere;
    tester.from = &a;
    tester.to = &b;
    for (const LayeredBroadphase::Tree* t : trees)
        if (t->boxes.m_root)
            t->boxes.rayTestInternal(t->boxes.m_root, a.getOrigin(), b.getOrigin(), inverse, signs,
                                     dir.dot(span), boxMin, boxMax, lane.stack, tester);
    if (!cb.best) return false;
    const float f = cb.m_closestHitFraction;
    fill(hit, cb.best, toGlm(cb.point), glm::normalize(toGlm(cb.normal)), glm::length(to - from) * f);
    return true;
}

std::size_t SceneQueries::overlapSphere(const glm::vec3& centre, float radius, int layerMask, QueryTriggers q,
                                        std::vector<Collider*>& out) {
    out.clear();
    main_.sphere.setUnscaledRadius(radius);
    btTransform t;
    t.setIdentity();
    t.setOrigin(toBt(centre));
    probe_.setWorldTransform(t);
    const bool triggers = q == QueryTriggers::Collide;

    // Candidates from the trees of the layers asked for, walked on a stack kept between calls.
    candidates_.clear();
    Gather gather;
    gather.out = &candidates_;
    const btDbvtVolume box = btDbvtVolume::FromCR(toBt(centre), radius);
    for (const LayeredBroadphase::Tree* t : broadphase_.treesFor(layerMask, triggers))
        if (t->boxes.m_root) t->boxes.collideTVNoStackAlloc(t->boxes.m_root, box, main_.stack, gather);

    Touching touch;
    touch.mask = layerMask;
    touch.triggers = triggers;
    touch.stamp = ++stamp_;
    touch.out = &out;
    touch.probe = &probe_;
    for (const btCollisionObject* o : candidates_) {
        if (!mayHit(o->getBroadphaseHandle(), layerMask, triggers)) continue;
        world_.contactPairTest(&probe_, const_cast<btCollisionObject*>(o), touch);
    }
    return out.size();
}

}  // namespace bc
