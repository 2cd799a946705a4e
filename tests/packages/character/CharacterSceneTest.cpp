/*
 * Checks the character package at its two outer faces: the names under which a component's values
 * and operations are registered, and a player that is loaded from a scene file and driven by
 * input. The first test needs just a registry filled by registerPackageTypes. The second builds
 * the whole stack in dependency order, from types and project settings through world, input and
 * physics to the loader, then plays one continuous run. Its later checks rest on the earlier ones:
 * the player has to be on the ground before it walks, and is walking when it jumps and dies.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "packages/PackageTypes.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/PlatformTypes.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

using namespace bc;

namespace {

// Root of the fixtures. The loader gets the same root, so the scene path given to loadScene is
// relative to it.
const std::filesystem::path kAssets = std::filesystem::path(BC_FIXTURES) / "character";

TEST(CharacterTypes, EveryDesignerValueAndOperationIsRegisteredByName) {
    TypeRegistry registry;
    registerPackageTypes(registry);
    const ComponentType* controller = registry.find("ThirdPersonController");
    const ComponentType* camera = registry.find("ThirdPersonCamera");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(camera, nullptr);
    // Lookup is by string, so renaming a registered value breaks this list even though the code
    // still compiles. Some entries, such as isGrounded, isJumping and isDead, are methods in C++,
    // yet must still be found as fields.
    const char* fields[] = {"currentHealth",
                            "maxHealth",
                            "walkSpeed",
                            "runSpeed",
                            "crouchSpeed",
                            "turnSpeed",
                            "jumpHeight",
                            "isRunning",
                            "walkOnly",
                            "lockMovement",
                            "isCrouching",
                            "healthRecoveryDelay",
                            "healthRecoveryRate",
                            "timeScale",
                            "standingHeight",
                            "crouchHeight",
                            "groundLayers",
                            "deathReportObject",
                            "deathReportOperation",
                            "deathReportDelay",
                            "jumpKey",
                            "crouchKey",
                            "runKey",
                            "onDead",
                            "meleeReach",
                            "meleeTargetTag",
                            "meleeHitOperation",
                            "isGrounded",
                            "isJumping",
                            "hasMovementInput",
                            "isDead",
                            "inputMagnitude"};
    for (const char* f : fields)
        EXPECT_NE(controller->findField(f), nullptr) << f;
    // The argument kind is checked along with the name, because a caller that binds by name has no
    // compiler to tell it that TakeDamage wants a float and Jump wants nothing.
    struct Op {
        const char* name;
        ArgKind arg;
    };
    const Op ops[] = {{"TakeDamage", ArgKind::Float},   {"AddHealth", ArgKind::Float},
                      {"SetTimeScale", ArgKind::Float}, {"SetLockMovement", ArgKind::Bool},
                      {"SetWalkOnly", ArgKind::Bool},   {"ToggleWalkRun", ArgKind::None},
                      {"SetRunning", ArgKind::Bool},    {"Crouch", ArgKind::Bool},
                      {"ToggleCrouch", ArgKind::None},  {"Jump", ArgKind::None},
                      {"SetMeleeDamageWindow", ArgKind::Bool}};
    for (const Op& o : ops) {
        SCOPED_TRACE(o.name);
        const Operation* op = controller->findOperation(o.name);
        // An assertion that stops the test, since op is dereferenced next. The field loops use
        // EXPECT instead, so one run reports all missing names.
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->arg, o.arg);
    }
    for (const char* f :
         {"target", "distance", "height", "minPitch", "maxPitch", "smoothing", "collisionMask"})
        EXPECT_NE(camera->findField(f), nullptr) << f;
}

// The player as a designer writes it: its own body and capsule, keys by name, an onDead list.
TEST(CharacterScene, APlayerFromASceneFileWalksJumpsAndDies) {
    TypeRegistry registry;
    // Both sets of types go in before loading: the scene mixes platform components such as
    // Rigidbody with those of the package.
    registerPlatformTypes(registry);
    registerPackageTypes(registry);
    std::vector<LoadError> errors;
    const ProjectSettings project = ProjectSettings::load(kAssets / "project.json", errors);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    World world(project.toWorldSettings());
    Input input(world);
    PhysicsWorld physics(world, &project);
    SceneLoader loader(world, registry, project, kAssets);
    const LoadResult result = loader.loadScene("scenes/Player.json");
    ASSERT_TRUE(result.ok()) << describe(result.errors);

    GameObject* player = world.find("Player");
    ASSERT_NE(player, nullptr);
    auto& c = *player->getComponent<ThirdPersonController>();
    EXPECT_EQ(c.jumpKey, KeyCode::J);
    EXPECT_EQ(c.crouchKey, KeyCode::None);
    EXPECT_EQ(player->getComponents<Rigidbody>().size(), 1u) << "its own body is used, not a second";
    EXPECT_FLOAT_EQ(player->getComponent<Rigidbody>()->mass, 70.f);
    EXPECT_TRUE(player->getComponent<Rigidbody>()->freezeRotation);
    EXPECT_FLOAT_EQ(player->getComponent<CapsuleCollider>()->radius, 0.35f);
    // Gives the body time to come to rest on the ground. The walk and the jump below start from
    // there, so the test stops if it is still in the air.
    world.advance(0.3);
    ASSERT_TRUE(c.isGrounded());

    input.setVirtualAxis(input.axisId("Vertical"), 1.f);
    // The first half second is left out of the measurement, so the start of the walk does not
    // count. The next full second must cover 2 units along +Z, within 0.02.
    world.advance(0.5);
    const glm::vec3 from = player->transform().position();
    world.advance(1.0);
    EXPECT_NEAR(player->transform().position().z - from.z, 2.f, 0.02f);
    const auto& rig = *world.find("Main Camera")->getComponent<ThirdPersonCamera>();
    EXPECT_NEAR(rig.currentDistance(), 5.f, 1e-3f);
    // The camera is 5 from its pivot, but part of that can be height, so the distance along Z is
    // allowed to be up to 0.1 shorter.
    EXPECT_LT(rig.transform().position().z, player->transform().position().z - 4.9f) << "behind it";

    // Both keys are posted before the one frame that reads them. J must start a jump while C,
    // pressed in the same frame, leaves the crouch flag alone.
    input.post(InputEvent::keyDown(KeyCode::C));
    input.post(InputEvent::keyDown(KeyCode::J));
    world.advance(1.f / 60.f);
    EXPECT_TRUE(c.isJumping());
    EXPECT_FALSE(c.isCrouching) << "the crouch key is switched off";

    c.TakeDamage(150.f);
    EXPECT_TRUE(c.isDead());
    // No frame runs after TakeDamage, so the lamp must already be off when that call returns. The
    // lookup has to include inactive objects to find it.
    EXPECT_FALSE(world.findIncludingInactive("Lamp")->activeSelf());
}

}  // namespace
