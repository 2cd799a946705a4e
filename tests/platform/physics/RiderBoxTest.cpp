#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/BodyProxy.h"
#include "platform/physics/ColliderProxy.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/PhysicsScene.h"

using namespace bc;
using namespace bc::test;

namespace {

class RiderBoxes : public PhysicsFixture {
  protected:
    // Every trigger in the world must stand at its body's pose (to the bit) and be filed with the box
    // Bullet works out at its pose now.
    void expectFreshBoxes(const std::string& what, int step) {
        const btCollisionObjectArray& objects = physics->scene().dynamics().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject& o = *objects[i];
            if (!(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
            const auto* p = static_cast<const ColliderProxy*>(o.getUserPointer());
            if (p->owner) {
                EXPECT_TRUE(DynamicsWorld::samePose(o.getWorldTransform(),
                                                    p->owner->rigid->getWorldTransform() * p->local))
                    << what << ", step " << step;
            }
            btVector3 lo, hi;
            o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
            const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
            EXPECT_EQ(o.getBroadphaseHandle()->m_aabbMin, lo - reach) << what << ", step " << step;
            EXPECT_EQ(o.getBroadphaseHandle()->m_aabbMax, hi + reach) << what << ", step " << step;
        }
    }
    int placedTriggers() {
        int n = 0;
        const btCollisionObjectArray& objects = physics->scene().dynamics().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            n += DynamicsWorld::boxPlaced(*objects[i]);
        return n;
    }
    // A ball body with a trigger box on a child object, a metre up and ahead.
    GameObject& rider(const std::string& name, const glm::vec3& at) {
        GameObject& b = ball(name + " body", at);
        body(b, false, false);
        GameObject& sight = box(name + " sight", at + glm::vec3(0.f, 1.f, 1.f), {1.f, 2.f, 3.f});
        sight.getComponent<BoxCollider>()->isTrigger = true;
        sight.transform().setParent(&b.transform());
        return b;
    }
    bool heard(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }

    Journal journal;
};

// A trigger riding a body keeps its true box however the pair moves: the body by its velocity, by a
// hand on its transform, by a kinematic move, or the trigger on its own under it. One whose box is right
// is not worked out again.
TEST_F(RiderBoxes, TriggerBoxesFollowEveryWayABodyOrItsTriggerMoves) {
    struct Case {
        const char* name;
        std::function<void(GameObject& body, GameObject& sight, int step)> move;
    };
    const std::vector<Case> cases = {
        {"velocity",
         [](GameObject& b, GameObject&, int) {
             b.getComponent<Rigidbody>()->setVelocity({2.f, 0.f, 1.f});
         }},
        {"hand",
         [](GameObject& b, GameObject&, int s) {
             b.transform().setPosition({0.1f * static_cast<float>(s), 0.f, 30.f});
         }},
        {"hand, turned, then left",
         [](GameObject& b, GameObject&, int s) {
             if (s == 0)
                 b.transform().setPositionAndRotation(
                     {0.f, 0.f, 60.f}, glm::angleAxis(0.37f, glm::normalize(glm::vec3(1.f, 2.f, 3.f))));
         }},
        {"kinematic move",
         [](GameObject& b, GameObject&, int s) {
             b.getComponent<Rigidbody>()->isKinematic = true;
             b.getComponent<Rigidbody>()->movePosition({-30.f, 0.f, 0.2f * static_cast<float>(s)});
         }},
        {"trigger alone",
         [](GameObject&, GameObject& t, int s) {
             t.transform().setLocalPosition({0.f, 1.f, 1.f + 0.05f * static_cast<float>(s)});
         }},
        {"still", [](GameObject&, GameObject&, int) {}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        GameObject& b = rider(cases[k].name, glm::vec3(40.f * static_cast<float>(k), 0.f, -40.f));
        GameObject& sight = b.transform().child(0)->gameObject();
        for (int s = 0; s < 6; ++s) {
            cases[k].move(b, sight, s);
            step();
            expectFreshBoxes(cases[k].name, s);
        }
    }
    EXPECT_GT(placedTriggers(), 0);
}

// Put into a post between steps, by a hand on the body or on the trigger itself, a rider meets it in the
// very next step, and taken out again it leaves in the next: the step never works from the box it had.
TEST_F(RiderBoxes, ARiderPutIntoAPostMeetsItInTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject& body, GameObject& sight, bool in)> put;
    };
    const std::vector<Case> cases = {
        {"hand on the body",
         [](GameObject& b, GameObject&, bool in) {
             b.transform().setPosition(in ? glm::vec3(0.f, 0.f, -1.f) : glm::vec3(-20.f, 0.f, -1.f));
         }},
        {"hand on the trigger",
         [](GameObject&, GameObject& t, bool in) {
             t.transform().setLocalPosition(in ? glm::vec3(20.f, 1.f, 0.f) : glm::vec3(0.f, 1.f, 1.f));
         }},
    };
    box("post", {0.f, 1.f, 0.f}, {1.f, 2.f, 1.f});
    for (const Case& c : cases) {
        GameObject& b = rider(c.name, {-20.f, 0.f, -1.f});
        GameObject& sight = b.transform().child(0)->gameObject();
        sight.addComponent<ContactListener>(&journal);
        step(3);
        journal.clear();
        c.put(b, sight, true);
        step();
        EXPECT_TRUE(heard(std::string(c.name) + " sight:trigger-enter:post")) << c.name;
        c.put(b, sight, false);
        step();
        EXPECT_TRUE(heard(std::string(c.name) + " sight:trigger-exit:post")) << c.name;
        b.setActive(false);
    }
}

}  // namespace
