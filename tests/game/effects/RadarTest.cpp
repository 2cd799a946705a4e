/*
 * Checks the radar's blips and the camera that draws them on the minimap. Every tracked object has
 * two blips, one at its own place and one for the edge of the range, and a physics step decides
 * which of them is on the "Radar" layer and which on "Invisible". What appears on screen then
 * depends on the layers a camera draws, so the tests read layers and positions instead of pixels.
 * The minimap tests cover how the camera follows its target, and one loads the first level to
 * check that cameras, texture and radar are wired together.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/effects/Radar.h"
#include "game/effects/miniCameraScript.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/MinimapDisplay.h"
#include "tests/game/GameWorld.h"
#include "tests/game/enemies/EnemyAIArena.h"

namespace bc::test {
namespace {

class RadarScene : public ::testing::Test {
  protected:
    RadarScene() {
        game.load(GameWorld::fixture("Radar.json"));
        radar = &game.component<Radar>("Radar");
        radarLayer = game.world->layerId("Radar");
        invisible = game.world->layerId("Invisible");
    }
    // Blips stay on the invisible layer until a physics step has run, so tests call this before
    // they expect one to show or move.
    void physicsStep() { game.world->frame(0.02f); }
    glm::vec3 centre() const { return radar->transform().position(); }
    // Throws when the child is missing, so the test fails with a message instead of going through
    // a null pointer.
    static GameObject& sprite(GameObject& blip) {
        Transform* s = blip.transform().find(Radar::kSpriteName);
        if (!s) throw std::runtime_error("a blip without its sprite");
        return s->gameObject();
    }
    // The layer of a blip, which its sprite must share.
    int shown(GameObject& blip) {
        EXPECT_EQ(sprite(blip).layer(), blip.layer()) << blip.transform().parent()->gameObject().name();
        return blip.layer();
    }
    // The same index k refers to one tracked object in trackedObjects, radarObjects and
    // borderObjects. Both accessors use at(), so an index past the end throws.
    GameObject& own(std::size_t k) { return *radar->radarObjects.at(k).get(); }
    GameObject& edge(std::size_t k) { return *radar->borderObjects.at(k).get(); }

    GameWorld game;
    Radar* radar = nullptr;
    int radarLayer = -1, invisible = -1;
};

TEST_F(RadarScene, MakesTwoHiddenBlipsUnderEachTrackedObjectAtItsPlace) {
    ASSERT_EQ(radar->radarObjects.size(), 4u);
    ASSERT_EQ(radar->borderObjects.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        GameObject& tracked = *radar->trackedObjects[k].get();
        for (GameObject* blip : {&own(k), &edge(k)}) {
            EXPECT_EQ(blip->transform().parent(), &tracked.transform()) << tracked.name();
            EXPECT_EQ(blip->transform().position(), tracked.transform().position());
            // This is the world rotation, so a blip has to stand unturned even though it is
            // parented to an object that may face another way.
            EXPECT_EQ(blip->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
            EXPECT_EQ(shown(*blip), invisible) << "nothing shows before the first physics step";
            EXPECT_NE(sprite(*blip).getComponent<MeshRenderer>(), nullptr) << "the picture an enemy hides";
        }
        EXPECT_NE(&own(k), &edge(k));
    }
}

TEST_F(RadarScene, ShowsTheOwnBlipUpToSwitchDistanceAndTheEdgeBlipBeyond) {
    physicsStep();
    // The switch distance of 32 m itself still counts as in range. The last case lies only 24 m
    // away on the ground, but 30 m of height make it sqrt(24 * 24 + 30 * 30), about 38.4 m, so the
    // distance is measured in 3D.
    struct Case {
        std::size_t k;
        const char* what;
        bool inRange;
    } cases[] = {{0, "10 m away", true},
                 {1, "exactly 32 m away", true},
                 {2, "40 m away", false},
                 {3, "38.4 m away, 30 m higher", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(shown(own(c.k)), c.inRange ? radarLayer : invisible) << c.what;
        EXPECT_EQ(shown(edge(c.k)), c.inRange ? invisible : radarLayer) << c.what;
    }
    // Compared exactly on purpose: if rounding put the object slightly off 32 m, the case above
    // would no longer test the boundary.
    EXPECT_EQ(glm::distance(own(1).transform().position(), centre()), 32.f) << "the boundary case is exact";
}

TEST_F(RadarScene, PutsTheEdgeBlipOnTheSphereOfSwitchDistanceInTheObjectsDirection) {
    physicsStep();
    for (std::size_t k : {2u, 3u}) {
        // The own blip sits at its object's position, so it stands in for the object when the
        // direction is worked out.
        const glm::vec3 towards = glm::normalize(own(k).transform().position() - centre());
        const glm::vec3 at = edge(k).transform().position();
        EXPECT_NEAR(glm::distance(at, centre()), 32.f, 1e-4f);
        EXPECT_LT(glm::distance(at, centre() + 32.f * towards), 1e-4f);
    }
    // The one above the radar: its edge blip sits 32 m away in 3D, nearer than that on the top-down map.
    const float apart = std::sqrt(24.f * 24.f + 30.f * 30.f);
    // Pulling 38.42 m in to 32 m scales both parts alike: the height of 30 m becomes about 24.99 m
    // and the ground distance of 24 m about 19.99 m, just under the 20 m checked below.
    const glm::vec3 high = edge(3).transform().position() - centre();
    EXPECT_NEAR(high.y, 32.f * 30.f / apart, 1e-4f);
    EXPECT_NEAR(std::hypot(high.x, high.z), 32.f * 24.f / apart, 1e-4f);
    EXPECT_LT(std::hypot(high.x, high.z), 20.f);
}

TEST_F(RadarScene, SwapsBlipsWithinOnePhysicsStepAsAnObjectLeavesAndComesBack) {
    physicsStep();
    GameObject& near = game.object("Near");
    // At 50 m the object is out of range, and its edge blip is expected at 32 m along the same
    // direction.
    near.transform().setPosition(centre() + glm::vec3(0.f, 0.f, -50.f));
    physicsStep();
    EXPECT_EQ(shown(own(0)), invisible);
    EXPECT_EQ(shown(edge(0)), radarLayer);
    EXPECT_LT(glm::distance(edge(0).transform().position(), centre() + glm::vec3(0.f, 0.f, -32.f)), 1e-4f);
    // Taken in local space because the blip is a child of the object: its world position changes
    // when the object is moved, while its local one changes only if the radar places it again.
    const glm::vec3 left = edge(0).transform().localPosition();
    near.transform().setPosition(centre() + glm::vec3(3.f, 0.f, 0.f));
    physicsStep();
    EXPECT_EQ(shown(own(0)), radarLayer);
    EXPECT_EQ(shown(edge(0)), invisible);
    EXPECT_EQ(edge(0).transform().localPosition(), left)
        << "in range, the hidden edge blip is not placed: it keeps its last place under its object";
}

TEST_F(RadarScene, WithoutAHelpTransformAimsFromItsOwnPlaceAndADestroyedObjectStopsNothing) {
    // With this handle empty, the radar has to measure and aim from its own transform.
    radar->helpTransform = {};
    // Entries 0 and 3 are checked after the step, so losing one tracked object must not keep the
    // radar from handling the others.
    game.world->destroyImmediate(game.object("Beyond"));
    physicsStep();
    EXPECT_NEAR(glm::distance(edge(3).transform().position(), centre()), 32.f, 1e-4f);
    EXPECT_EQ(shown(edge(3)), radarLayer);
    EXPECT_EQ(shown(own(0)), radarLayer);
}

TEST(RadarOnAnEnemy, ItsDeathHidesBothOfItsBlips) {
    EnemyArena a;
    GameObject& holder = a.g.world->createObject("EnemyRadar", &a.player().transform());
    // Inactive while the component is added and filled in, so that it starts with its object,
    // prefab and distance already set.
    holder.setActive(false);
    Radar& radar = holder.addComponent<Radar>();
    radar.trackedObjects = {Handle<GameObject>(&a.g.object("Thug"))};
    radar.radarPrefab.path = "templates/radar/EnemyBlip.json";
    radar.switchDistance = 32.f;
    holder.setActive(true);
    a.start();
    a.g.seconds(0.1);
    ASSERT_EQ(radar.radarObjects.size(), 1u);
    GameObject& own = *radar.radarObjects[0].get();
    GameObject& edge = *radar.borderObjects[0].get();
    EXPECT_EQ(own.layer(), a.g.world->layerId("Radar")) << "20 m off: in range";
    a.thug().GetHit(1000, false);
    // This reads the sprite's own active flag, which is separate from the layer switching the
    // other tests look at.
    for (GameObject* blip : {&own, &edge})
        EXPECT_FALSE(blip->transform().find(Radar::kSpriteName)->gameObject().activeSelf());
}

// ---- the minimap camera ----

class MinimapCamera : public ::testing::Test {
  protected:
    MinimapCamera() {
        game.load(GameWorld::fixture("Radar.json"));
        camera = &game.object("MinimapCamera").transform();
        script = camera->gameObject().getComponent<miniCameraScript>();
        // Taken before any frame runs, so a later comparison shows whether the script has turned
        // the camera.
        northUp = camera->rotation();
    }
    GameWorld game;
    Transform* camera = nullptr;
    miniCameraScript* script = nullptr;
    glm::quat northUp{};
};

TEST(MinimapLevel, LevelOnesMapCameraDrawsRadarNotInvisibleAndThePlayersCameraNeither) {
    GameWorld game;
    ASSERT_TRUE(game.load("scenes/Level01.json"));
    const int radar = game.world->layerId("Radar"), invisible = game.world->layerId("Invisible");
    const Camera& map = game.component<Camera>("MinimapCamera");
    // The camera draws into a named texture and the minimap display shows one by name, so the two
    // names have to agree for the map to appear.
    EXPECT_EQ(map.targetTexture,
              game.component<MinimapDisplay>("Level/UIController/InGameUI/Minimap/Map").textureName);
    EXPECT_TRUE(map.drawsLayer(radar));
    EXPECT_FALSE(map.drawsLayer(invisible));
    EXPECT_TRUE(map.drawsLayer(0)) << "the streets under the blips";
    EXPECT_EQ(game.component<miniCameraScript>("MinimapCamera").MiniMapTarget.get(),
              &game.object("Player").transform());
    const Camera& eye = game.component<Camera>("PlayerCamera");
    // Blips are real objects standing in the streets, so the player's camera has to leave out both
    // blip layers or they would show in the main view.
    EXPECT_FALSE(eye.drawsLayer(radar));
    EXPECT_FALSE(eye.drawsLayer(invisible));
    EXPECT_TRUE(eye.drawsLayer(0));
    EXPECT_EQ(game.component<Radar>("Player/EnemyRadar").trackedObjects.size(), 10u);
}

TEST_F(MinimapCamera, FollowsItsTargetInXAndZAndKeepsItsHeightAndTurn) {
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->_transform.get(), camera);
    // The target's height of 7 must not reach the camera: x and z are taken over while y stays at
    // 45.
    game.object("Radar").transform().setPosition({-12.f, 7.f, 40.f});
    game.frames(1);
    EXPECT_EQ(camera->position(), glm::vec3(-12.f, 45.f, 40.f));
    EXPECT_EQ(camera->rotation(), northUp);
}

TEST_F(MinimapCamera, AfterEnteringAVehicleFollowsItUnderItsNewParentAtItsOwnHeight) {
    GameObject& car = game.world->createObject("Car");
    car.transform().setPosition({30.f, 0.5f, -8.f});
    car.transform().setEulerAngles({0.f, 70.f, 0.f});
    script->MiniMapTarget = Handle<Transform>(&car.transform());
    // The car is turned by 70 degrees and raised by 0.5 m. Under such a parent, local and world
    // coordinates differ, so the checks below hold only if the camera is placed in world space.
    camera->setParent(&car.transform());
    game.frames(1);
    car.transform().translate({0.f, 0.f, 6.f});
    game.frames(1);
    // Read after the car's last move, so the camera has to catch up within the same frame. The
    // tolerance allows for rounding on the way through the parent's rotation.
    const glm::vec3 at = car.transform().position();
    EXPECT_NEAR(camera->position().x, at.x, 1e-4f);
    EXPECT_NEAR(camera->position().z, at.z, 1e-4f);
    EXPECT_NEAR(camera->position().y, 45.f, 1e-4f);
}

TEST_F(MinimapCamera, TurnsTheMapWithItsTargetWhenTheLevelAsks) {
    script->turnWithTarget = true;
    Transform& target = game.object("Radar").transform();
    // Turned this way the target looks along world +x, so the top of the map should point there
    // too.
    target.setEulerAngles({0.f, 90.f, 0.f});
    game.frames(1);
    // The top of the map (the camera's up) points where the target looks; the camera still looks down.
    EXPECT_LT(glm::distance(camera->up(), target.forward()), 1e-5f);
    EXPECT_LT(glm::distance(camera->forward(), glm::vec3(0.f, -1.f, 0.f)), 1e-5f);
    EXPECT_NEAR(camera->position().y, 45.f, 1e-4f);
}

}  // namespace
}  // namespace bc::test
