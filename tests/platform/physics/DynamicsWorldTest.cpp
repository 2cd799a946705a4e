/*
 * Steps two copies of one small scene side by side, one in Bullet's own discrete world and one in
 * DynamicsWorld, and demands exactly equal results after each step. The scene is a template on the
 * world type, so both copies are built by the same code in the same order, and a body's index
 * means the same in both: 0 the wall, 1 the fast ball, 2 the slower one, 3 the kinematic box. Two
 * last checks make sure that the balls really moved as the scene intends.
 */
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/DynamicsWorld.h"

using namespace bc;

namespace {

// A thin wall, a fast ball with continuous collision that would pass through it without, a slower ball
// and a kinematic box that stands, in a world of the given kind.
template <class WorldType>
class Range {
  public:
    Range() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        add(0.f, std::make_unique<btBoxShape>(btVector3(0.05f, 3, 3)), btVector3(5, 0, 0));
        btRigidBody& fast = add(1.f, std::make_unique<btSphereShape>(0.2f), btVector3(0, 0, 0));
        // At 1/50 s a step, 200 units a second is 4 a step. Unswept, the ball would go from x 4 to
        // x 8 and never touch the wall at 5, which is only 0.1 thick.
        fast.setLinearVelocity(btVector3(200, 0, 0));
        fast.setCcdMotionThreshold(0.1f);
        fast.setCcdSweptSphereRadius(0.15f);
        add(1.f, std::make_unique<btSphereShape>(0.3f), btVector3(0, 0, 1.5f))
            .setLinearVelocity(btVector3(6, 0, 0));
        btRigidBody& still =
            add(0.f, std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), btVector3(2, 0, -2));
        still.setCollisionFlags(still.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        still.setActivationState(DISABLE_DEACTIVATION);
    }
    // bodies_ is declared after world_ and so is destroyed before it; the world must not be left
    // holding pointers to dead bodies.
    ~Range() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
    }
    // With 0 substeps Bullet advances once by exactly the time given, carrying no remainder over
    // to the next call.
    void step() { world_.stepSimulation(1.f / 50.f, 0); }
    const btRigidBody& body(int i) const { return *bodies_[static_cast<std::size_t>(i)]; }
    int count() const { return static_cast<int>(bodies_.size()); }

  private:
    btRigidBody& add(float mass, std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setGravity(btVector3(0, 0, 0));
        world_.addRigidBody(bodies_.back().get());
        // addRigidBody gives a moving body the world's own gravity, so it has to be cleared again
        // afterwards.
        bodies_.back()->setGravity(btVector3(0, 0, 0));
        return *bodies_.back();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    WorldType world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Our world's shortcuts change nothing: every pose and velocity, step by step, is Bullet's own, and the
// fast ball with continuous collision is still stopped by the wall.
TEST(DynamicsWorld, StepsAsBulletsOwnWorldWithAndWithoutContinuousCollision) {
    Range<btDiscreteDynamicsWorld> bullet;
    Range<DynamicsWorld> ours;
    for (int s = 0; s < 40; ++s) {
        bullet.step();
        ours.step();
        for (int i = 0; i < bullet.count(); ++i) {
            const btTransform& a = bullet.body(i).getWorldTransform();
            const btTransform& b = ours.body(i).getWorldTransform();
            ASSERT_EQ(a.getOrigin(), b.getOrigin()) << "body " << i << ", step " << s;
            for (int r = 0; r < 3; ++r)
                ASSERT_EQ(a.getBasis()[r], b.getBasis()[r]) << "body " << i << ", step " << s;
            ASSERT_EQ(bullet.body(i).getLinearVelocity(), ours.body(i).getLinearVelocity()) << "body " << i;
            // The hit fraction tells where a sweep cut the motion short, so this compares the
            // continuous part directly.
            ASSERT_EQ(bullet.body(i).getHitFraction(), ours.body(i).getHitFraction()) << "body " << i;
        }
    }
    EXPECT_LT(ours.body(1).getWorldTransform().getOrigin().x(), 5.f) << "the fast ball went through the wall";
    // At 0.12 a step, 40 steps would carry the ball to 4.8, but with its radius of 0.3 it meets
    // the wall's face near 4.65. The limit of 4 leaves room for that stop.
    EXPECT_GT(ours.body(2).getWorldTransform().getOrigin().x(), 4.f) << "the slow ball never got going";
}

}  // namespace
