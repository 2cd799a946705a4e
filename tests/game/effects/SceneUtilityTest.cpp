/*
 * Checks four small scene components, each in a world built for the test: a trigger that poses
 * characters picked by name, a component that switches off the renderers below it, an environment
 * object that outlives scene loads, and a mover that shifts or turns its object over time. The
 * expected results are worked out in world space, while the mover takes its settings in the
 * object's own axes.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/effects/DisableAllMeshes.h"
#include "game/effects/MoveMe.h"
#include "game/effects/Rotate_Axis.h"
#include "game/effects/SingletonEnvironment.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// A quaternion and its negative describe the same rotation, hence the absolute value. The cap at 1
// keeps rounding from pushing acos out of its domain, which would give NaN. For turns 90 degrees
// apart the dot product is about 0.707, its acos is 45 degrees, and doubling gives 90.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.f * std::acos(std::min(1.f, std::abs(glm::dot(a, b)))));
}

TEST(Rotate_Axis, PosesOnlyObjectsWhoseNameContainsCousinAndOnlyWhenAsked) {
    GameWorld game;
    Rotate_Axis& trigger = game.world->createObject("CousinSpot").addComponent<Rotate_Axis>();
    trigger.x = 10.f;
    trigger.y = 90.f;
    trigger.z = 0.f;
    // The name test is a case-sensitive search for "Cousin" anywhere in the name, so "Little
    // Cousin_2" matches and "cousin" does not. The last row has a matching name but the switch
    // turned off.
    struct Case {
        const char* name;
        bool change;
        bool posed;
    } cases[] = {{"Cousin", true, true},  {"Cousin (1)", true, true}, {"Little Cousin_2", true, true},
                 {"cousin", true, false}, {"Brother", true, false},   {"Cousin", false, false}};
    for (const Case& c : cases) {
        GameObject& who = game.world->createObject(c.name);
        who.transform().setLocalEulerAngles({0.f, 30.f, 0.f});
        Rigidbody& body = who.addComponent<Rigidbody>();
        BoxCollider& box = who.addComponent<BoxCollider>();
        trigger.changeRotation = c.change;
        // Called directly, with no physics step involved. The trigger gets nothing but the
        // collider and has to reach the character's transform and body through it.
        trigger.onTriggerEnter(box);
        // A pose replaces the old rotation and is not added to it: y goes from 30 to 90, not to
        // 120. An object left alone keeps its 30.
        const glm::vec3 expected = c.posed ? glm::vec3(10.f, 90.f, 0.f) : glm::vec3(0.f, 30.f, 0.f);
        EXPECT_LT(angleBetween(who.transform().localRotation(), Transform::fromEuler(expected)), 0.01f)
            << c.name << (c.change ? "" : " (changeRotation off)");
        EXPECT_EQ(body.isKinematic, c.posed) << c.name;
    }
}

TEST(DisableAllMeshes, StopsTheDrawingOnItsObjectAndActiveChildrenAndLeavesThemActive) {
    GameWorld game;
    GameObject& root = game.world->createObject("Hidden House");
    // Kept inactive until the whole tree is built, because the renderers are collected when the
    // object becomes active.
    root.setActive(false);
    MeshRenderer& own = root.addComponent<MeshRenderer>();
    GameObject& wall = game.world->createObject("Wall", &root.transform());
    MeshRenderer& wallMesh = wall.addComponent<MeshRenderer>();
    LineRenderer& wire = wall.addComponent<LineRenderer>();
    GameObject& shed = game.world->createObject("Shed", &root.transform());
    shed.setActive(false);
    MeshRenderer& shedMesh = shed.addComponent<MeshRenderer>();
    DisableAllMeshes& hide = root.addComponent<DisableAllMeshes>();
    root.setActive(true);
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(wallMesh.enabled());
    EXPECT_FALSE(wire.enabled());
    EXPECT_TRUE(shedMesh.enabled()) << "an inactive child is not collected";
    // The three are the root's mesh and the wall's mesh and line; the shed's mesh is left out.
    EXPECT_EQ(hide.renderers.size(), 3u);
    EXPECT_TRUE(root.activeInHierarchy());
    EXPECT_TRUE(wall.activeInHierarchy());
}

TEST(SingletonEnvironment, AReloadLeavesOneEnvironmentObjectTheFirst) {
    GameWorld game;
    ASSERT_TRUE(game.load(GameWorld::fixture("Environment.json")));
    GameObject* first = &game.object("Environment");
    game.frames(1);
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(game.load(GameWorld::fixture("Environment.json")));
        game.frames(1);
    }
    int environments = 0, streets = 0;
    for (const GameObject* o : game.world->objects()) {
        environments += o->name() == "Environment";
        streets += o->name() == "Street";
    }
    EXPECT_EQ(environments, 1);
    EXPECT_EQ(streets, 1) << "the rest of the scene is reloaded as usual";
    // Comparing the address with the one from the first load shows that the original object
    // survived, and not a fresh copy with the same name.
    EXPECT_EQ(SingletonEnvironment::EnvironmentInstance.get(), first);
    EXPECT_TRUE(first->keptAcrossLoads());
    EXPECT_NE(first->transform().find("Skyline"), nullptr);
}

class Mover : public ::testing::Test {
  protected:
    Mover() {
        GameObject& o = game.world->createObject("Lift");
        o.transform().setEulerAngles({0.f, 90.f, 0.f});  // its own forward is world +x
        move = &o.addComponent<MoveMe>();
        move->translate = true;
        move->translation = {0.f, 0.f, 2.f};
        move->direction = -1.f;
        // The first frame runs before the start is recorded, so whatever it moves does not count
        // in moved().
        game.frames(1);
        start = o.transform().position();
    }
    glm::vec3 moved() const { return move->transform().position() - start; }

    GameWorld game;
    MoveMe* move = nullptr;
    glm::vec3 start{0.f};
};

TEST_F(Mover, MovesInItsOwnAxesWithDirectionOnZOnly) {
    move->translation = {1.f, 0.5f, 2.f};
    game.seconds(1.0);
    // Own x is world -z, own y is up, own z (times direction -1) is world -x.
    EXPECT_LT(glm::distance(moved(), glm::vec3(-2.f, 0.5f, -1.f)), 1e-3f);
}

TEST_F(Mover, BackwardsAtTwoUnitsASecondAndStillAtHalfTimeScaleOrPaused) {
    game.seconds(1.0);
    EXPECT_LT(glm::distance(moved(), glm::vec3(-2.f, 0.f, 0.f)), 1e-3f);
    // Neither slow motion, pause nor double speed moves the object at all. The exact comparison
    // would catch even a small shift, so the motion is stopped and not merely scaled.
    for (float scale : {0.5f, 0.f, 2.f}) {
        game.world->time().setTimeScale(scale);
        const glm::vec3 before = move->transform().position();
        game.seconds(1.0);
        EXPECT_EQ(move->transform().position(), before) << "time scale " << scale;
    }
}

TEST_F(Mover, TurnsAboutItsOwnAxesInDegreesPerSecond) {
    move->translate = false;
    move->rotate = true;
    move->rotation = {0.f, 45.f, 0.f};
    game.seconds(2.0);
    // The fixture starts the object at 90 degrees, and two seconds at 45 degrees a second bring it
    // to 180.
    EXPECT_LT(angleBetween(move->transform().rotation(), Transform::fromEuler({0.f, 180.f, 0.f})), 0.05f);
    EXPECT_EQ(moved(), glm::vec3(0.f));
}

}  // namespace
}  // namespace bc::test
