#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/WorkerPool.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

constexpr int kBodies = 600;  // enough for the pool to take part in the step's look at the bodies

// Boxes falling onto a ground, each with a trigger ball on a child; part of the way down some of their
// parts change (size, a child's place, a layer, a trigger's radius). The same with and without a pool.
struct Pile {
    World world;
    std::unique_ptr<WorkerPool> pool;
    PhysicsWorld physics{world, nullptr};
    std::vector<GameObject*> boxes;

    explicit Pile(int workers) {
        if (workers > 0) {
            pool = std::make_unique<WorkerPool>(workers);
            world.setService(pool.get());
        }
        GameObject& ground = world.createObject("Ground");
        ground.transform().setPosition({0.f, -0.5f, 0.f});
        ground.addComponent<BoxCollider>().size = {200.f, 1.f, 200.f};
        for (int i = 0; i < kBodies; ++i) {
            GameObject& o = world.createObject("Box");
            o.transform().setPosition({static_cast<float>(i % 25) * 2.f - 25.f, 1.f + static_cast<float>(i % 3),
                                       static_cast<float>(i / 25) * 2.f - 25.f});
            o.addComponent<BoxCollider>();
            o.addComponent<Rigidbody>();
            GameObject& reach = world.createObject("Reach");
            reach.transform().setParent(&o.transform(), false);
            auto& ball = reach.addComponent<SphereCollider>();
            ball.isTrigger = true;
            ball.radius = 0.3f;
            boxes.push_back(&o);
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(world.time().fixedDeltaTime());
    }
    void change() {
        boxes[5]->getComponent<BoxCollider>()->size = glm::vec3(2.f);
        boxes[17]->transform().child(0)->setLocalPosition({0.f, 3.f, 0.f});
        boxes[33]->setLayer(4);
        boxes[41]->transform().child(0)->gameObject().getComponent<SphereCollider>()->radius = 1.5f;
    }
    std::vector<glm::vec3> places() const {
        std::vector<glm::vec3> out;
        for (const GameObject* b : boxes)
            out.push_back(b->transform().position());
        return out;
    }
    // Whether a trigger part is found where it should now be.
    bool triggerAt(const glm::vec3& p, float radius) {
        std::vector<Collider*> found;
        physics.overlapSphere(p, radius, LayerMask::kEverything, found, QueryTriggers::Collide);
        for (const Collider* c : found)
            if (c->isTrigger) return true;
        return false;
    }
};

TEST(SettledBodies, TheStepComesOutTheSameWithThePoolAndChangedPartsAreStillSynced) {
    Pile plain(0), pooled(4);
    for (Pile* p : {&plain, &pooled}) {
        p->steps(30);
        p->change();
        p->steps(30);
    }
    EXPECT_TRUE(plain.places() == pooled.places());
    for (Pile* p : {&plain, &pooled}) {
        SCOPED_TRACE(p == &plain ? "plain" : "pooled");
        // The doubled box stands taller on the ground than its neighbours.
        EXPECT_NEAR(p->boxes[5]->transform().position().y, 1.f, 0.05f);
        EXPECT_NEAR(p->boxes[6]->transform().position().y, 0.5f, 0.05f);
        // The moved trigger is found at its new place, the grown one at its new edge.
        const glm::vec3 moved = p->boxes[17]->transform().position() + glm::vec3(0.f, 3.f, 0.f);
        EXPECT_TRUE(p->triggerAt(moved, 0.1f));
        const glm::vec3 grown = p->boxes[41]->transform().position() + glm::vec3(0.f, 1.4f, 0.f);
        EXPECT_TRUE(p->triggerAt(grown, 0.05f));
        // The box on layer 4 is left out of a ray that does not ask for it.
        const glm::vec3 at = p->boxes[33]->transform().position();
        RaycastHit hit;
        EXPECT_FALSE(p->physics.raycast(at + glm::vec3(0.f, 0.f, -0.9f), {0.f, 0.f, 1.f}, 1.8f,
                                        LayerMask::kEverything & ~LayerMask::of(4), hit) &&
                     hit.gameObject == p->boxes[33]);
    }
}

}  // namespace
