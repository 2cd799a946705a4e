/*
 * Builds the world that character tests run in and gives them helpers to place a player, boxes and
 * a camera and to hold the stick. The constructor registers the types and lays the ground; a test
 * then adds its objects, sets the stick and advances the world.
 */
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "packages/character/CharacterTypes.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorGraphLibrary.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace bc::test {

inline WorldSettings characterWorld() {
    WorldSettings s;
    s.tags = {"MainCamera", "Target"};
    // The slot has to match kPlayerLayer in the fixture below.
    s.layers[8] = "Player";
    return s;
}

// A world with input, physics and animation, and a 40 m ground whose top is at y = 0.
class CharacterTest : public ::testing::Test {
  public:
    static constexpr int kPlayerLayer = 8;

    CharacterTest() {
        registerAnimationTypes(registry);
        registerCharacterTypes(registry);
        GameObject& g = world.createObject("Ground");
        // The box is 1 m high and centred at -0.5, so its top lies at -0.5 + 0.5 = 0.
        g.transform().setPosition({0.f, -0.5f, 0.f});
        g.addComponent<BoxCollider>().size = {40.f, 1.f, 40.f};
    }

    // The player standing at `at`, on its own layer, with the greybox humanoid's animator when asked.
    ThirdPersonController& player(const glm::vec3& at = {0.f, 0.f, 0.f}, bool animated = false) {
        GameObject& o = world.createObject("Player");
        o.setLayer(kPlayerLayer);
        o.transform().setPosition(at);
        if (animated) {
            Animator& a = o.addComponent<Animator>();
            a.graph.path = "animators/Humanoid.json";
            // Rebinding comes after the path is set, so that it works from this graph.
            a.rebind();
        }
        ThirdPersonController& c = o.addComponent<ThirdPersonController>();
        // World time has moved on by a quarter second when the caller gets the player, so a test
        // should read its starting position afterwards rather than rely on the one it passed in.
        world.advance(0.25);  // settle on the ground
        return c;
    }
    GameObject& box(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    GameObject& mainCamera(const glm::vec3& at, const glm::vec3& euler) {
        GameObject& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        o.addComponent<Camera>();
        return o;
    }
    // The stick held at (h, v) from the next frame on.
    void hold(float h, float v) {
        input.setVirtualAxis(input.axisId("Horizontal"), h);
        input.setVirtualAxis(input.axisId("Vertical"), v);
    }
    static glm::vec3 at(const ThirdPersonController& c) { return c.transform().position(); }
    // Height is left out, so a step up or a fall does not count as distance covered.
    static float flatDistance(const glm::vec3& a, const glm::vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    // Members are made in this order and destroyed in reverse. The world must come before the
    // input, physics and animation that take it, and the registry before the graphs.
    TypeRegistry registry;
    World world{characterWorld()};
    Input input{world};
    PhysicsWorld physics{world, nullptr};
    AnimatorGraphLibrary graphs{world, registry, BC_ASSETS};
    AnimationSystem animation{world};
};

}  // namespace bc::test
