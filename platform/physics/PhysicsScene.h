#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/BuiltShape.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/LayeredBroadphase.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/SceneQueries.h"
#include "platform/physics/SettledBodies.h"
#include "platform/physics/SlotPool.h"

namespace bc {

class Collider;
class ProjectSettings;
class Rigidbody;
class World;
struct BodyProxy;
struct ColliderProxy;
struct ShapeKey;

// Everything the physics service keeps in Bullet: the world, one proxy per simulated collider and body,
// and the bookkeeping that keeps them in step with the scene. Components report joining and leaving;
// structural work (building shapes, compounds, bodies) waits for the next flush, which each step and
// each query runs first, so a scene load of a thousand colliders builds each body once.
class PhysicsScene {
  public:
    PhysicsScene(World& world, const ProjectSettings* project);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void bodyEnabled(Rigidbody& rb);
    void bodyDisabled(Rigidbody& rb);
    // The Bullet body of a simulated Rigidbody, built if it was waiting; null when it is not simulated.
    static btRigidBody* ready(Rigidbody& rb);
    // The body as it stands, built or not, without building anything (null when there is none).
    static btRigidBody* existing(const Rigidbody& rb);

    void flush();
    void step();

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    const LayeredBroadphase& broadphase() const { return *broadphase_; }
    void setGravity(const glm::vec3& g);
    SceneQueries& queries() {
        flush();
        return queries_;
    }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const;

  private:
    ColliderProxy& allocCollider();
    BodyProxy& allocBody();
    void freeCollider(ColliderProxy& p);
    BodyProxy* nearestBody(const Collider& c) const;
    void requeue(Collider& c);
    void addProxy(Collider& c);
    void removeProxy(ColliderProxy& p);
    void makeObject(ColliderProxy& p);
    void dropObject(ColliderProxy& p);
    void placeStatic(ColliderProxy& p);
    // boxes: refresh their broadphase boxes too (not needed right before a step, which does it).
    void placeTriggers(BodyProxy& b, bool boxes = true);
    void followTriggers(BodyProxy& b);
    btTransform relativePose(const Collider& c, const BodyProxy& b, const glm::vec3& localCenter) const;
    void reshape(ColliderProxy& p, const ShapeKey& key);
    void rebuild(BodyProxy& b);
    void applySettings(BodyProxy& b);
    void applyDamping(BodyProxy& b);
    void removeBody(BodyProxy& b);
    void syncStatics();
    void syncBodies();
    void place(BodyProxy& b);
    void syncBodyParts(BodyProxy& b);
    void prefetchAhead(std::size_t i) const;
    void writeBack();

    World& world_;
    std::array<std::uint32_t, 32> collidesWith_{};
    PairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<LayeredBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;

    SlotPool<ColliderProxy> colliderPool_;  // slots never move: reports point at them
    SlotPool<BodyProxy> bodyPool_;
    std::vector<ColliderProxy*> statics_;  // colliders with a Bullet object of their own and no body
    std::vector<BodyProxy*> bodies_;
    std::vector<Collider*> queue_;           // waiting to join
    std::vector<ColliderProxy*> retired_;    // body parts that left; freed once their body is rebuilt
    std::vector<BuiltShape> retiredShapes_;  // replaced shapes a body may still point at until its rebuild
    std::vector<ColliderProxy*> woken_;      // statics moved this step, back to sleep after it
    std::vector<BodyProxy*> rebuilt_;        // bodies rebuilt in this step's sync
    SettledBodies settled_;                  // bodies whose parts need no sync this step
    std::uint32_t nextSerial_ = 1;
    float dampingStep_ = 0.f;
    bool pending_ = false;
    bool stepping_ = false;
    ContactTracker contacts_;
    SceneQueries queries_;
};

}  // namespace bc
