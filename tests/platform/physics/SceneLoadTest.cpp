/*
 * Checks the physics components from scene JSON through to simulated motion, so that loading and
 * simulation are proven together. The first test loads the project settings, builds a world from
 * them, attaches physics, loads a scene, reads the parsed fields back, then advances time and
 * casts rays. The second only validates a scene text and looks at where the reported errors point.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/TypeRegistry.h"

using namespace bc;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BC_FIXTURES) / "physics";

TEST(PhysicsScene, LoadsFromASceneFileAndSimulates) {
    TypeRegistry registry;
    registerPhysicsTypes(registry);
    std::vector<LoadError> errors;
    const ProjectSettings project = ProjectSettings::load(kAssets / "project.json", errors);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    // The settings come first because the world, the physics and the loader are all built from
    // them, and physics is attached before the scene creates any objects.
    World world(project.toWorldSettings());
    PhysicsWorld physics(world, &project);
    SceneLoader loader(world, registry, project, kAssets);
    const LoadResult result = loader.loadScene("scenes/Drop.json");
    ASSERT_TRUE(result.ok()) << describe(result.errors);

    GameObject* tank = world.find("Tank");
    ASSERT_NE(tank, nullptr);
    const Rigidbody* rb = tank->getComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 30.f);
    EXPECT_TRUE(rb->freezeRotation);
    EXPECT_EQ(tank->getComponent<BoxCollider>()->center, glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(world.find("Tank/Turret")->getComponent<CapsuleCollider>()->direction, 2);
    EXPECT_TRUE(world.find("Zone")->getComponent<SphereCollider>()->isTrigger);
    EXPECT_EQ(world.find("Ramp")->getComponent<MeshCollider>()->triangles.size(), 3u);

    world.advance(3.0);
    EXPECT_NEAR(tank->transform().position().y, 0.f, 0.05f)
        << "the box's bottom (centre 0.5 up) on the ground";
    EXPECT_NEAR(tank->transform().eulerAngles().y, 45.f, 0.01f) << "rotation frozen";
    // The turret's collider belongs to the rigidbody on its parent, so both shapes move as one
    // body.
    EXPECT_EQ(world.find("Tank/Turret")->getComponent<CapsuleCollider>()->attachedRigidbody(), rb);
    RaycastHit hit;
    // The ray starts at height 10 and reaches down to -10. The turret's top at about 1.5 is met
    // after some 8.5 units, before the hull under it.
    ASSERT_TRUE(physics.raycast({0, 10, 0}, {0, -1, 0}, 20.f, LayerMask::get(world, {"Tank"}), hit));
    EXPECT_EQ(hit.gameObject->name(), "Turret");
    EXPECT_NEAR(hit.point.y, 1.5f, 0.06f);
    ASSERT_TRUE(physics.raycast({5.2f, 10, 0.2f}, {0, -1, 0}, 20.f, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ramp");
}

TEST(PhysicsScene, BadFieldValuesAreLoadErrors) {
    TypeRegistry registry;
    registerPhysicsTypes(registry);
    World world;
    ProjectSettings project;
    SceneLoader loader(world, registry, project, kAssets);
    const auto errors = loader.validateText(
        R"({"objects": [{"components": [{"type": "SphereCollider", "fields": {"radius": "big"}},
                                         {"type": "Rigidbody", "fields": {"mas": 2}}]}]})",
        "scenes/Bad.json");
    // One error is a text where a number belongs, the other an unknown field name. Both are
    // reported, so validation goes on after the first.
    ASSERT_EQ(errors.size(), 2u) << describe(errors);
    EXPECT_NE(describe(errors).find("/objects/0/components/0/fields/radius"), std::string::npos);
    EXPECT_NE(describe(errors).find("/objects/0/components/1/fields/mas"), std::string::npos);
}

}  // namespace
