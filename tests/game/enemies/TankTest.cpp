/*
 * Checks the tank's firing rhythm, turret, shells and wrecking, and how rockets meet layers, by
 * running the ranged level in simulated time. Tests place vehicles through TankRig, move them in
 * and out of range of a player at the origin, and read the results from the components or from the
 * number of shells in the world. Tests of rhythm send the shells skyward so that the player
 * survives. Rockets fly at 20 m/s, which sets how long the tests wait for an impact.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/core/UIController.h"
#include "game/enemies/Missile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "tests/game/enemies/TankRig.h"

namespace bc::test {
namespace {

// The moments (seconds after the first frame of `run`) at which new shells appear.
std::vector<double> shotTimes(TankRig& level, double seconds) {
    std::vector<double> times;
    // Shells already in the world form the baseline, so only later ones count as shots.
    std::size_t before = level.shells();
    // Adding 0.5 before the cut rounds to the nearest frame: 8.2 s gives 492 frames even if the
    // product lands just below 492.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        level.frames(1);
        const std::size_t now = level.shells();
        // A shot shows only as a rise in the count, stamped at the end of its frame. One fired in
        // the first frame therefore reads 1/60 s, which the 0.05 s tolerance accepts as 0.0.
        if (now > before) times.push_back((i + 1) / 60.0);
        before = now;
    }
    return times;
}

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    // Leaves this helper on a size mismatch, which keeps got[i] in range below.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 0.05) << "shot " << i;
}

TEST(Tank, FiresEveryTwiceItsCoolDownWhileThePlayerStaysInRangeAndNotAfterLeaving) {
    TankRig level;
    TankAI& tank = level.tank();
    level.aimAtTheSky(tank);
    level.frames(2);
    EXPECT_EQ(tank.CoolDown, 2.f);
    EXPECT_TRUE(shotTimes(level, 2.0).empty()) << "out of range it holds its fire";
    TankRig::drive(tank, TankRig::kInRange);
    // With a CoolDown of 2 the shots fall 4 s apart, so 9 s hold three of them, the first as soon
    // as the player is in range.
    expectTimes(shotTimes(level, 9.0), {0.0, 4.0, 8.0});
    TankRig::drive(tank, TankRig::kOutOfRange);
    EXPECT_TRUE(shotTimes(level, 12.0).empty()) << "the player left";
    EXPECT_FALSE(tank.isInRange);
    EXPECT_FALSE(tank.Target);
}

// An absence of half a second does not end the first firing loop, and coming back starts a second.
// The loops run side by side, one firing at 0, 4 and 8 and the other at 1.5, 5.5 and 9.5.
TEST(Tank, APlayerWhoLeavesAndComesBackQuicklyIsFiredAtByTwoRhythms) {
    TankRig level;
    TankAI& tank = level.tank();
    level.aimAtTheSky(tank);
    level.frames(2);
    TankRig::drive(tank, TankRig::kInRange);
    std::vector<double> got = shotTimes(level, 1.0);
    TankRig::drive(tank, TankRig::kOutOfRange);
    level.seconds(0.5);
    TankRig::drive(tank, TankRig::kInRange);
    // Shifts the second window onto the first one's clock: 1.0 s measured plus 0.5 s away. A shot
    // at 2.5 in this window is the first loop's shot at 4.0.
    for (double t : shotTimes(level, 8.2)) got.push_back(t + 1.5);
    expectTimes(got, {0.0, 1.5, 4.0, 5.5, 8.0, 9.5});
}

TEST(Tank, TheTurretTurnsTheShorterWayRound) {
    struct Case {
        float current, target, fraction, expected;
    };
    // From 350 to 10 the short way is +20, so half of it gives 360: the result is not wrapped back
    // to 0. From 170 to -170 is also +20, and the fraction 1.5 counts as 1, giving 190. An exact
    // half turn goes the positive way.
    const Case cases[] = {{350.f, 10.f, 0.5f, 360.f},  {10.f, 350.f, 0.5f, 0.f},  {0.f, 90.f, 0.25f, 22.5f},
                          {170.f, -170.f, 1.5f, 190.f}, {0.f, 180.f, 1.f, 180.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(TankAI::turnToward(c.current, c.target, c.fraction), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Tank, TheTurretFollowsThePlayer) {
    TankRig level;
    TankAI& tank = level.tank("Tank", TankRig::kInRange, 10.f);
    level.aimAtTheSky(tank);
    level.seconds(4.0);
    const glm::vec3 barrel = tank.canonTop->transform().forward();
    const glm::vec3 toPlayer = glm::normalize(glm::vec3(-10.f, 0.f, -TankRig::kInRange));
    // Height is dropped so that only the heading counts. A barrel still pointing along -Z would
    // score about 0.89; 0.99 allows roughly 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(barrel.x, 0.f, barrel.z)), toPlayer), 0.99f);
}

TEST(Tank, AShellKillsThePlayerOutrightAndEmptiesTheHealthBar) {
    TankRig level;
    // Set far higher than ordinary damage would use up, so that reaching exactly 0 shows an
    // outright kill.
    level.controller().currentHealth = 1000.f;
    TankAI& tank = level.tank("Tank", TankRig::kInRange);
    level.seconds(1.5);
    EXPECT_EQ(level.controller().currentHealth, 0.f);
    EXPECT_TRUE(level.controller().isDead());
    Image* bar = level.manager().uicontroller->healthbar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->fillAmount, 0.f);
    EXPECT_FALSE(tank.isDead);
}

TEST(Tank, TheRocketPassesThroughWhatLiesOnThePlayerLayer) {
    TankRig level;
    GameObject& screen = level.world->createObject("Screen");
    screen.setLayer(level.world->layerId("Player"));
    screen.transform().setPosition({0.f, 1.f, 8.f});
    screen.addComponent<BoxCollider>().size = {4.f, 4.f, 0.5f};
    GameObject& wall = level.world->createObject("Wall");
    wall.setLayer(Rocket::kStopLayer);
    wall.transform().setPosition({0.f, 1.f, 16.f});
    wall.addComponent<BoxCollider>().size = {4.f, 4.f, 0.5f};

    // The shipped rocket flies on its own layer, which the physics keeps apart from the player's.
    GameObject& shipped = level.rocket({0.f, 1.f, 4.f}, {0.f, 1.f, 16.f}, "Shipped");
    // Handles are taken while the rocket lives: they turn empty when their object goes, whereas
    // the reference would dangle, and the blast is reached through the rocket's own component.
    const Handle<GameObject> rocket(&shipped);
    const Handle<GameObject> blast = shipped.getComponent<Missile>()->_BlastPArticle;
    ASSERT_TRUE(blast);
    // At 20 m/s from z 4 the rocket is near z 12 by now, past the screen at 8 and short of the
    // wall at 16. The second wait takes it into the wall.
    level.seconds(0.4);
    ASSERT_TRUE(rocket);
    EXPECT_FALSE(blast->activeSelf()) << "no blast on the player layer";
    level.seconds(0.4);
    EXPECT_FALSE(rocket) << "layer 14 ends it at once";
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->activeInHierarchy()) << "the blast outlives the rocket";
    EXPECT_NEAR(blast->transform().position().z, 15.3f, 0.6f);

    // One on "Default" touches the screen, and the touch is not an impact.
    GameObject& plain = level.rocket({1.f, 1.f, 4.f}, {1.f, 1.f, 16.f}, "Plain");
    // Moved to layer 0 before any frame runs, so the whole flight is made on that layer. The 0.4 s
    // wait is too short to reach the wall, leaving the screen as the only thing in its way.
    plain.setLayer(0);
    const Handle<GameObject> second(&plain);
    const Handle<GameObject> secondBlast = plain.getComponent<Missile>()->_BlastPArticle;
    level.seconds(0.4);
    ASSERT_TRUE(second && secondBlast);
    EXPECT_FALSE(second->destroying());
    EXPECT_FALSE(secondBlast->activeSelf());
}

TEST(Tank, TwoRocketsWreckItOnceAndCountOnePedestrianKill) {
    TankRig level;
    TankAI& tank = level.tank("Tank", TankRig::kInRange);
    level.aimAtTheSky(tank);
    level.frames(2);
    ASSERT_TRUE(tank.isInRange);
    // Copied beforehand, so that it can be seen to turn empty once the volume is destroyed.
    const Handle<GameObject> detector = tank.sphereDetector;
    const glm::vec3 stood = tank.transform().position();
    level.rocket({0.f, 1.f, 4.f}, {0.f, 1.f, TankRig::kInRange}, "RocketA");
    level.seconds(0.9);
    EXPECT_GT(tank.transform().position().y, stood.y + 0.5f) << "thrown by the blast";
    EXPECT_TRUE(tank.isDead);
    EXPECT_FALSE(tank.isInRange);
    EXPECT_TRUE(tank.fire->activeInHierarchy());
    EXPECT_FALSE(detector) << "the detection volume goes with the wreck";
    EXPECT_FALSE(tank.rb->isKinematic);
    level.seconds(2.1);
    EXPECT_EQ(tank.rb->mass, TankAI::kWreckMass) << "heavy 1.3 s after the wrecking";
    // The blast has thrown the tank, so the second rocket is aimed at where the wreck lies now,
    // from 8 m off and 1 m above its origin.
    const glm::vec3 wreck = tank.transform().position() + glm::vec3(0.f, 1.f, 0.f);
    level.rocket(wreck + glm::vec3(0.f, 0.f, -8.f), wreck, "RocketB");
    level.seconds(1.5);
    EXPECT_EQ(level.manager().pedestrianDefeated, 1);
    EXPECT_EQ(tank.rb->mass, 1.f) << "the second hit lightens it, and nothing makes it heavy again";
    const std::size_t shells = level.shells();
    // Longer than the 4 s between shots, so a firing loop that had survived would show itself.
    level.seconds(5.0);
    EXPECT_EQ(level.shells(), shells) << "a wreck fires no more";
}

// A vehicle with nobody in its range counts when a rocket wrecks it, through the level's manager; one
// placed as a wreck counts nothing.
TEST(Tank, AWreckOutOfRangeCountsWhenARocketMadeItAndNotWhenPlacedSo) {
    TankRig level;
    TankAI& hit = level.tank("Hit", TankRig::kOutOfRange, -10.f);
    TankAI& placed = level.tank("Placed", TankRig::kOutOfRange, 10.f);
    // Set before the first frame, so the vehicle starts up already wrecked instead of being hit
    // during play.
    placed.isDamage = true;
    level.frames(2);
    EXPECT_TRUE(placed.isDead);
    EXPECT_EQ(level.manager().pedestrianDefeated, 0) << "placed as a wreck";
    ASSERT_FALSE(hit.isInRange);
    // Flies along x = -10, well clear of the placed wreck at x = 10. The 31 m take about 1.55 s,
    // hence the wait of 2 s.
    level.rocket({-10.f, 1.f, 4.f}, {-10.f, 1.f, TankRig::kOutOfRange});
    level.seconds(2.0);
    EXPECT_TRUE(hit.isDead);
    EXPECT_EQ(level.manager().pedestrianDefeated, 1);
}

TEST(Tank, APoliceCarSwapsItsModelForTheWreck) {
    TankRig level;
    GameObject& car = level.spawn("templates/hazards/PoliceCar.json", "Police", {0.f, 0.f, TankRig::kOutOfRange}, 180.f);
    TankAI& ai = *car.getComponent<TankAI>();
    level.frames(2);
    ASSERT_TRUE(ai.isPolice_car);
    ASSERT_TRUE(ai.Police_Mesh->activeSelf());
    // Damaged directly, with no rocket and no frame afterwards: the swap of models has to happen
    // within the call.
    ai.onDamage();
    EXPECT_TRUE(ai.destroyCar->activeSelf());
    EXPECT_FALSE(ai.Police_Mesh->activeSelf());
}

}  // namespace
}  // namespace bc::test
