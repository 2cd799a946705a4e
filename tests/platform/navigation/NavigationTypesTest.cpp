/*
 * Reaches the navigation components through the type registry, as data does, and not by their C++
 * members alone. One test loads a scene text, checks that its fields arrived, builds a mesh from
 * the loaded colliders and lets the hunter chase its quarry; the other looks operations up by name
 * and calls one. Types have to be registered before a scene that uses them is loaded, and the mesh
 * has to be built after the load, when the colliders exist.
 */
#include <gtest/gtest.h>

#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/navigation/CharacterDriver.h"
#include "platform/navigation/HumanoidLocomotion.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc::test {
namespace {

// A yard of colliders, a quarry and a hunter set up by designer values, as a level file has them.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Ground", "transform": {"position": [0, -0.1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [30, 0.2, 30]}}]},
    {"name": "Wall", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [16, 2, 0.5]}}]},
    {"name": "Quarry", "transform": {"position": [2, 0, 8]}},
    {"name": "Hunter", "transform": {"position": [-2, 0, -8]},
     "components": [
       {"type": "NavMeshAgent", "fields": {"speed": 5, "acceleration": 20, "stoppingDistance": 0.7,
                                           "angularSpeed": 360, "radius": 0.35}},
       {"type": "CharacterDriver", "fields": {"target": {"ref": "Quarry"}, "repathDistance": 0.25}},
       {"type": "HumanoidLocomotion", "fields": {"forwardParameter": "Speed", "onGroundParameter": "",
                                                 "runSpeed": 5, "dampTime": 0.2}}
     ]}
  ]
})";

TEST(NavigationTypes, ScenesSetTheDesignerValuesAndTheHunterRunsItsCourse) {
    TypeRegistry registry;
    // The scene holds BoxColliders, so the physics types are needed too, although no PhysicsWorld
    // is made: the colliders only feed the mesh.
    registerPhysicsTypes(registry);
    registerNavigationTypes(registry);
    const ProjectSettings project;
    World world(project.toWorldSettings());
    NavigationService nav(world);
    SceneLoader loader(world, registry, project, BC_FIXTURES);
    const LoadResult r = loader.loadSceneText(kScene, "scenes/Yard.json");
    // The message is evaluated only when the check fails, so front() is not called on the empty
    // error list of a good load.
    ASSERT_TRUE(r.ok()) << r.errors.front().text();

    GameObject* hunter = world.find("Hunter");
    ASSERT_NE(hunter, nullptr);
    const auto* agent = hunter->getComponent<NavMeshAgent>();
    const auto* driver = hunter->getComponent<CharacterDriver>();
    const auto* locomotion = hunter->getComponent<HumanoidLocomotion>();
    ASSERT_TRUE(agent && driver && locomotion);
    EXPECT_EQ(agent->speed, 5.f);
    EXPECT_EQ(agent->acceleration, 20.f);
    EXPECT_EQ(agent->stoppingDistance, 0.7f);
    EXPECT_EQ(agent->angularSpeed, 360.f);
    EXPECT_EQ(agent->radius, 0.35f);
    // The text names the quarry by its object name; the loader must turn that into a reference to
    // the object's transform.
    EXPECT_EQ(driver->target.get(), &world.find("Quarry")->transform());
    EXPECT_EQ(driver->repathDistance, 0.25f);
    EXPECT_EQ(locomotion->forwardParameter, "Speed");
    EXPECT_EQ(locomotion->onGroundParameter, "");
    EXPECT_EQ(locomotion->runSpeed, 5.f);
    EXPECT_EQ(locomotion->dampTime, 0.2f);

    // No geometry source is passed, so the service gathers the ground and the wall from the loaded
    // scene. The scene's path serves as the cache key.
    ASSERT_TRUE(nav.build("scenes/Yard.json")) << nav.lastError();
    // The wall spans x from -8 to 8, so the way round an end is about 23 m. At speed 5 that takes
    // under 5 seconds, and reaching that speed at 20 per second squared adds a fraction, so 8
    // seconds leave room.
    world.advance(8.0);
    // Only x and z count for the gap, so a small difference in height cannot fail the check. The
    // 0.7 is the stopping distance from the scene.
    const glm::vec3 gap = world.find("Quarry")->transform().position() - hunter->transform().position();
    EXPECT_LE(glm::length(glm::vec2(gap.x, gap.z)), 0.7f + 0.01f) << "round the wall, and stopped short";
}

TEST(NavigationTypes, OperationsAreCallableByName) {
    TypeRegistry registry;
    registerNavigationTypes(registry);
    struct Case {
        const char* type;
        const char* operation;
        // The kind of argument the operation expects. Object and Component are different kinds:
        // SetDestinationTo takes the first, SetTarget the second.
        ArgKind arg;
    };
    const Case cases[] = {
        {"NavMeshAgent", "ResetPath", ArgKind::None},
        {"NavMeshAgent", "SetDestinationTo", ArgKind::Object},
        {"NavMeshAgent", "SetSpeed", ArgKind::Float},
        {"NavMeshAgent", "SetStoppingDistance", ArgKind::Float},
        {"NavMeshAgent", "SetStopped", ArgKind::Bool},
        {"CharacterDriver", "SetTarget", ArgKind::Component},
        {"CharacterDriver", "ClearTarget", ArgKind::None},
    };
    for (const Case& c : cases) {
        const ComponentType* t = registry.find(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        const Operation* op = t->findOperation(c.operation);
        ASSERT_NE(op, nullptr) << c.type << "." << c.operation;
        EXPECT_EQ(op->arg, c.arg) << c.type << "." << c.operation;
    }

    World world;
    GameObject& o = world.createObject("Walker");
    auto& agent = o.addComponent<NavMeshAgent>();
    // Found through the component's own type and not the local registry, so this also checks that
    // the two routes know the same operation name.
    const Operation* setSpeed = agent.type().findOperation("SetSpeed");
    // invoke is given the operation as well as the component. The world has no navigation service,
    // and setting the speed must work without one.
    setSpeed->invoke(agent, *setSpeed, Argument::of(1.5f));
    EXPECT_EQ(agent.speed, 1.5f);
}

}  // namespace
}  // namespace bc::test
