/*
 * Turns world-space casts and overlaps into bounded queries and hands them, with stepping, gravity
 * and counts, to the PhysicsScene. Immediate queries go through scene_->queries(), which flushes
 * waiting structural work before searching. Queued casts are reduced to end points on arrival and
 * wait in the CastQueue until a step or runQueuedCasts() answers them. A link shared with the
 * frame hook lets the world outlive this service.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/physics/CastListener.h"
#include "platform/physics/CastQueue.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// Bullet's rays need finite ends; nothing in a city is further than this.
constexpr float kFarthest = 1e5f;

// A usable unit direction and length, or false when the cast can find nothing.
bool castLine(const glm::vec3& direction, float maxDistance, glm::vec3& unit, float& length) {
    const float d = glm::length(direction);
    // The comparisons are negated so that NaN fails them too. A direction long enough to overflow
    // its length to infinity is refused as well, since dividing by it would not give a unit
    // vector.
    if (!(d > 1e-12f) || !(maxDistance >= 0.f) || !std::isfinite(d)) return false;
    unit = direction / d;
    // An infinite maxDistance is allowed and cut here: direction (0, 0, 4) with infinity gives
    // unit (0, 0, 1) and length 1e5. A maxDistance of 0 also succeeds, so callers test the length
    // themselves.
    length = std::min(maxDistance, kFarthest);
    return true;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world, const ProjectSettings* project)
    : world_(world),
      link_(std::make_shared<Link>()),
      scene_(std::make_unique<PhysicsScene>(world, project)),
      casts_(std::make_unique<CastQueue>()) {
    link_->target = this;
    // The hook holds its own share of the link, not this object, so it can stay registered after
    // the service is gone and then does nothing.
    world.addHook(FramePhase::Physics, [link = link_](World&) {
        if (link->target) link->target->step();
    });
    world.setService(this);
}

PhysicsWorld::~PhysicsWorld() {
    link_->target = nullptr;
    // Another service may have been registered since; only this one's own entry is cleared.
    if (world_.service<PhysicsWorld>() == this) world_.setService<PhysicsWorld>(nullptr);
}

glm::vec3 PhysicsWorld::gravity() const {
    const btVector3 g = scene_->dynamics().getGravity();
    return {g.x(), g.y(), g.z()};
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    scene_->setGravity(g);
}

void PhysicsWorld::step() {
    runQueuedCasts();
    scene_->step();
}

void PhysicsWorld::queueLinecast(const Trackable& owner, CastListener& listener, const glm::vec3& from,
                                 const glm::vec3& to, int layerMask, std::uint32_t tag, QueryTriggers triggers) {
    // The same line as `linecast`'s; one that can find nothing is answered as missing, in its turn.
    glm::vec3 unit(0.f);
    float length = 0.f;
    // Coinciding points have length 0 and fail castLine. An unusable line is still queued, shrunk
    // to its start point, so its listener gets an answer in order.
    const bool usable = finite(from) && castLine(to - from, glm::length(to - from), unit, length) && length > 0.f;
    casts_->add(owner, listener, from, usable ? from + unit * length : from, 0.f, layerMask, triggers, tag);
}

void PhysicsWorld::queueSphereCast(const Trackable& owner, CastListener& listener, const glm::vec3& origin,
                                   float radius, const glm::vec3& direction, float maxDistance, int layerMask,
                                   std::uint32_t tag, QueryTriggers triggers) {
    glm::vec3 unit(0.f);
    float length = 0.f;
    const bool usable = finite(origin) && radius > 0.f && castLine(direction, maxDistance, unit, length) &&
                        length > 0.f;
    casts_->add(owner, listener, origin, usable ? origin + unit * length : origin, usable ? radius : 0.f,
                layerMask, triggers, tag);
}

void PhysicsWorld::runQueuedCasts() {
    // Returns before queries(), which would flush the scene for nothing.
    if (casts_->size() == 0) return;
    casts_->run(scene_->queries(), world_.service<WorkerPool>());
}

std::size_t PhysicsWorld::queuedCasts() const {
    return casts_->size();
}

std::size_t PhysicsWorld::bodyCount() const {
    return scene_->bodyCount();
}

std::size_t PhysicsWorld::colliderCount() const {
    return scene_->colliderCount();
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit& hit, QueryTriggers triggers) {
    glm::vec3 unit;
    float length;
    if (!finite(origin) || !castLine(direction, maxDistance, unit, length) || length <= 0.f) return false;
    return scene_->queries().raycast(origin, origin + unit * length, layerMask, triggers, hit);
}

bool PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to, int layerMask, RaycastHit& hit,
                            QueryTriggers triggers) {
    // The unnormalised difference is enough, as raycast scales it to unit length.
    return raycast(from, to - from, glm::length(to - from), layerMask, hit, triggers);
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, int layerMask, RaycastHit& hit, QueryTriggers triggers) {
    glm::vec3 unit;
    float length;
    if (!finite(origin) || !(radius > 0.f) || !castLine(direction, maxDistance, unit, length) ||
        length <= 0.f)
        return false;
    return scene_->queries().sphereCast(origin, origin + unit * length, radius, layerMask, triggers, hit);
}

std::size_t PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius, int layerMask,
                                        std::vector<Collider*>& out, QueryTriggers triggers) {
    // Cleared before the checks, so refused input leaves no results from an earlier call.
    out.clear();
    // Unlike a cast's length, the radius has no upper cut, so infinity is refused.
    if (!finite(centre) || !(radius > 0.f) || !std::isfinite(radius)) return 0;
    return scene_->queries().overlapSphere(centre, radius, layerMask, triggers, out);
}

}  // namespace bc
