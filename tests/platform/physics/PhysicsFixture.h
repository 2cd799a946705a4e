/*
 * Shared base for the physics tests: a world with a physics service, helpers that build objects in
 * it, and a listener that turns contact reports into text. A test builds its objects, attaches
 * listeners that point at its own journal, calls step and then reads the journal. The world owns
 * the objects, so the references that the helpers return hold only until the object is destroyed.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace bc::test {

using Journal = std::vector<std::string>;

// Writes every contact report it gets as "<own object>:<event>:<other collider's object>".
class ContactListener : public Behaviour {
    BC_COMPONENT(ContactListener, Behaviour)
  public:
    // Without a journal nothing is written, but last is still filled.
    ContactListener() = default;
    explicit ContactListener(Journal* j) : journal(j) {}

    void onTriggerEnter(Collider& o) override { note("trigger-enter", o); }
    void onTriggerStay(Collider& o) override { note("trigger-stay", o); }
    void onTriggerExit(Collider& o) override { note("trigger-exit", o); }
    void onCollisionEnter(const Collision& c) override {
        // A copy, so a test can look at the details after the callback has returned.
        last = c;
        note("collision-enter", *c.collider);
    }
    void onCollisionExit(const Collision& c) override { note("collision-exit", *c.collider); }

    // Not owned; it must stay alive for as long as reports can arrive.
    Journal* journal = nullptr;
    Collision last;

  private:
    void note(const char* what, const Collider& other) {
        if (journal) journal->push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
    }
};

// A world with the physics service; objects made with colliders and bodies in one call.
class PhysicsFixture : public ::testing::Test {
  protected:
    explicit PhysicsFixture(WorldSettings settings = {}) : world(std::move(settings)) {}

    World world;
    // Declared after world because it is built from it, and so destroyed before it. The null
    // stands where CollisionMatrix passes its project settings.
    std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>(world, nullptr);

    GameObject& box(const std::string& name, const glm::vec3& at, const glm::vec3& size = glm::vec3(1.f)) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    GameObject& ball(const std::string& name, const glm::vec3& at, float radius = 0.5f) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<SphereCollider>().radius = radius;
        return o;
    }
    // Without further arguments the body is dynamic and falls.
    static Rigidbody& body(GameObject& o, bool kinematic = false, bool gravity = true) {
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = gravity;
        return rb;
    }
    // One physics step (the frame's physics phase runs once per fixed step).
    void step(int n = 1) {
        // Passing exactly one fixed step of time per frame is what makes n frames equal n physics
        // steps.
        for (int i = 0; i < n; ++i)
            world.frame(world.time().fixedDeltaTime());
    }
};

}  // namespace bc::test
