/*
 * Compares Bullet's stepping with and without NearPairs installed on the dispatcher, and checks
 * which broadphase pairs NearPairs may call idle. Each yard owns a whole world filled from a fixed
 * random seed, so two yards begin alike and a later difference points to what was installed. The
 * first test steps both in lockstep and compares poses, manifolds and contact points exactly,
 * counting idle and other pairs on the way. The second takes the pairs of one yard after a step
 * and holds NearPairs to two limits: overlapping boxes and a missing algorithm.
 */
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/NearPairs.h"

using namespace bc;

namespace {

// A walled yard of bodies thrown about: capsules offset in a compound (as a character's), two-box
// compounds, balls and boxes, some of them triggers, in Bullet's own world.
class Yard {
  public:
    explicit Yard(bool nearPairs)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        if (nearPairs) NearPairs::install(dispatcher_);
        addStatic(std::make_unique<btBoxShape>(btVector3(12, 0.5f, 12)), btVector3(0, -0.5f, 0));
        for (int side = 0; side < 4; ++side) {
            // Sides 0 and 1 are the walls at x -12 and 12, sides 2 and 3 those at z 12 and -12.
            // Their inner faces are 11.5 from the middle, so bodies placed within 10 start inside.
            const float x = side < 2 ? (side ? 12.f : -12.f) : 0.f,
                        z = side < 2 ? 0.f : (side == 2 ? 12.f : -12.f);
            addStatic(
                std::make_unique<btBoxShape>(side < 2 ? btVector3(0.5f, 3, 12) : btVector3(12, 3, 0.5f)),
                btVector3(x, 3, z));
        }
        // Both yards must draw the same numbers in the same order, so no draw may depend on
        // nearPairs.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(-1.f, 1.f);
        for (int i = 0; i < 60; ++i) {
            const btVector3 at(u(rng) * 10.f, 1.f + 2.f * (u(rng) + 1.f), u(rng) * 10.f);
            btRigidBody& b = addBody(i % 4, at);
            b.setLinearVelocity(btVector3(u(rng), 0.2f * u(rng), u(rng)) * 6.f);
            // Takes bodies 3, 10, 17 and so on to 59, which covers all four kinds. Bullet still
            // finds their contacts but does not push them apart, so they fall through the floor.
            if (i % 7 == 3)
                b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
    // Takes the bodies out while they still exist, since bodies_ is destroyed before world_.
    ~Yard() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
    }

    void step() { world_.stepSimulation(1.f / 50.f, 0); }
    const btDiscreteDynamicsWorld& world() const { return world_; }
    btCollisionDispatcher& dispatcher() { return dispatcher_; }
    btOverlappingPairCache& pairs() { return *broadphase_.getOverlappingPairCache(); }

  private:
    // Bullet's bodies and compounds hold plain pointers to shapes and do not free them, so the
    // yard owns them here. The returned pointer stays good as the vector grows, because only the
    // unique_ptr moves.
    btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
        shapes_.push_back(std::move(s));
        return shapes_.back().get();
    }
    void addStatic(std::unique_ptr<btBoxShape> shape, const btVector3& at) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, keep(std::move(shape)));
        info.m_startWorldTransform.setOrigin(at);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
    }
    btRigidBody& addBody(int kind, const btVector3& at) {
        btCollisionShape* shape = nullptr;
        if (kind == 0 || kind == 1) {
            // Passing false leaves out the compound's own tree, so its children are gone through
            // one by one.
            auto c = std::make_unique<btCompoundShape>(false);
            // The capsule is 1.2 + 2 x 0.3 = 1.8 high, so a lift of 0.9 puts its foot at the
            // body's origin.
            btTransform up(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0));
            c->addChildShape(up, keep(std::make_unique<btCapsuleShape>(0.3f, 1.2f)));
            if (kind == 1)
                c->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.4f, 0.2f, 0)),
                                 keep(std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.4f))));
            shape = keep(std::move(c));
        } else if (kind == 2) {
            shape = keep(std::make_unique<btSphereShape>(0.4f));
        } else {
            shape = keep(std::make_unique<btBoxShape>(btVector3(0.3f, 0.5f, 0.4f)));
        }
        btVector3 inertia(0, 0, 0);
        // Left at zero, the inertia would make a body that cannot turn.
        shape->calculateLocalInertia(60.f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(60.f, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        return *bodies_.back();
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Exact comparison with no tolerance. A NaN in either pose gives false, so poses that have blown
// up fail instead of matching.
bool samePose(const btTransform& a, const btTransform& b) {
    for (int r = 0; r < 3; ++r)
        if (a.getBasis()[r] != b.getBasis()[r]) return false;
    return a.getOrigin() == b.getOrigin();
}

// The pairs passed over change nothing: with and without them, every step leaves the same poses to the
// bit and the same manifolds, in the same order, holding the same points. Many pairs are passed over.
TEST(NearPairs, PassingOverIdlePairsLeavesEveryStepAsBulletsOwn) {
    Yard plain(false), passing(true);
    int idle = 0, busy = 0;
    for (int s = 0; s < 300; ++s) {
        btBroadphasePairArray& pairs = passing.pairs().getOverlappingPairArray();
        // Counted on the pairs as they stand before either yard takes this step. The conditional
        // picks the counter itself, and ++ raises that one.
        for (int i = 0; i < pairs.size(); ++i)
            ++(NearPairs::idle(pairs[i]) ? idle : busy);
        plain.step();
        passing.step();
        const auto& a = plain.world().getCollisionObjectArray();
        const auto& b = passing.world().getCollisionObjectArray();
        ASSERT_EQ(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i)
            ASSERT_TRUE(samePose(a[i]->getWorldTransform(), b[i]->getWorldTransform()))
                << "body " << i << " step " << s;
        btCollisionDispatcher& da = plain.dispatcher();
        btCollisionDispatcher& db = passing.dispatcher();
        ASSERT_EQ(da.getNumManifolds(), db.getNumManifolds()) << "step " << s;
        // The solver works through contacts in turn, so the order of manifolds can affect the
        // result and is compared along with their number.
        for (int m = 0; m < da.getNumManifolds(); ++m) {
            const btPersistentManifold& ma = *da.getManifoldByIndexInternal(m);
            const btPersistentManifold& mb = *db.getManifoldByIndexInternal(m);
            // The two worlds hold different objects, so bodies are matched by their index in each
            // world's object array. The cast is needed because that array stores non-const
            // pointers.
            ASSERT_EQ(a.findLinearSearch(const_cast<btCollisionObject*>(ma.getBody0())),
                      b.findLinearSearch(const_cast<btCollisionObject*>(mb.getBody0())));
            ASSERT_EQ(a.findLinearSearch(const_cast<btCollisionObject*>(ma.getBody1())),
                      b.findLinearSearch(const_cast<btCollisionObject*>(mb.getBody1())));
            ASSERT_EQ(ma.getNumContacts(), mb.getNumContacts()) << "step " << s << " manifold " << m;
            for (int k = 0; k < ma.getNumContacts(); ++k)
                ASSERT_EQ(ma.getContactPoint(k).getPositionWorldOnB(),
                          mb.getContactPoint(k).getPositionWorldOnB());
        }
    }
    // Both counts must be above zero, or the comparison would have covered only one side of the
    // choice.
    EXPECT_GT(idle, 0);
    EXPECT_GT(busy, 0);
}

// A pair with no algorithm yet, or whose objects' boxes overlap, is always Bullet's to look at.
TEST(NearPairs, NewAndOverlappingPairsAreNeverIdle) {
    Yard yard(true);
    yard.step();
    btBroadphasePairArray& pairs = yard.pairs().getOverlappingPairArray();
    ASSERT_GT(pairs.size(), 0);
    int overlapping = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        // A copy, so that clearing the algorithm below leaves the live pair in the cache
        // untouched.
        btBroadphasePair p = pairs[i];
        // The tree broadphase can keep a pair whose real boxes do not meet, so being in the cache
        // does not prove an overlap and the proxies' boxes are tested here.
        const bool touch = TestAabbAgainstAabb2(p.m_pProxy0->m_aabbMin, p.m_pProxy0->m_aabbMax,
                                                p.m_pProxy1->m_aabbMin, p.m_pProxy1->m_aabbMax);
        if (touch) {
            ++overlapping;
            EXPECT_FALSE(NearPairs::idle(p));
        }
        // This holds for pairs whose boxes are apart too: without an algorithm, distance alone
        // must not make a pair idle.
        p.m_algorithm = nullptr;
        EXPECT_FALSE(NearPairs::idle(p));
    }
    // Without at least one overlapping pair the check inside the branch would never have run.
    EXPECT_GT(overlapping, 0);
}

}  // namespace
