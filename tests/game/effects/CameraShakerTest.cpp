/*
 * Drives a camera shake from request to rest and checks its timing, size and smoothness. A request
 * vibrates at once, then waits waitTime before ToShake goes true, after which the camera swings
 * for ShakeTime and stops. The fixture's tests measure the swing as an offset from a fixed start
 * position and read vibrations out of the captured log. The last test does without the fixture,
 * since there a follow camera sets the position as well.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/effects/CameraShaker.h"
#include "game/effects/ShakeCamera.h"
#include "packages/character/ThirdPersonCamera.h"
#include "platform/device/Log.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

std::size_t vibrations() {
    std::size_t n = 0;
    for (const std::string& line : Log::lines())
        if (line.find("vibrate") != std::string::npos) ++n;
    return n;
}

class Shaker : public ::testing::Test {
  protected:
    Shaker() {
        GameObject& cam = game.world->createObject("Camera");
        cam.transform().setPosition(kStart);
        shaker = &cam.addComponent<CameraShaker>();
        shaker->waitTime = 0.5f;
        shaker->ShakeTime = 2.f;
        game.frames(1);
        // Empties the captured log so that vibrations() counts from the test's own first request.
        Log::clearCaptured();
    }
    glm::vec3 offset() const { return shaker->transform().position() - kStart; }

    static constexpr glm::vec3 kStart{4.f, 2.f, -6.f};
    GameWorld game;
    CameraShaker* shaker = nullptr;
};

TEST_F(Shaker, SwingsSmoothlyWithinItsReachInXAndYAndRestsWhereItEnds) {
    shaker->ShakeCam();
    EXPECT_EQ(vibrations(), 1u);
    // The wait lasts 0.5 s, so 0.45 s is still inside it, and the 0.1 s that follows ends at 0.55
    // s, past it.
    game.seconds(0.45);
    EXPECT_EQ(offset(), glm::vec3(0.f)) << "waiting";
    game.seconds(0.1);
    ASSERT_TRUE(shaker->ToShake);
    // A frame's step is bounded by the noise's slope times how far the noise moves in a frame: Perlin noise
    // rises at most about 2 per unit, and each track moves speed × √2 × dt a frame.
    const float dt = 1.f / 60.f;
    // The measured step joins x and y, which makes it at most √2 = 1.41 times one axis; the factor
    // 1.5 covers that. The bound comes to about 0.071 times the sum of radius times speed.
    const float maxStep = 2.f * std::sqrt(2.f) * dt *
                          (shaker->bigRadius * shaker->bigSpeed + shaker->smallRadius * shaker->smallSpeed) * 1.5f;
    float widest = 0.f, largestStep = 0.f;
    int still = 0;
    glm::vec3 last = offset();
    // 110 frames are 1.83 s, so the loop ends near 2.38 s, before the shake does at 0.5 + 2 = 2.5
    // s.
    for (int i = 0; i < 110; ++i) {
        game.frames(1);
        const glm::vec3 o = offset();
        EXPECT_EQ(o.z, 0.f) << "x and y only";
        widest = std::max({widest, std::abs(o.x), std::abs(o.y)});
        const float step = glm::length(o - last);
        largestStep = std::max(largestStep, step);
        if (step == 0.f) ++still;
        last = o;
    }
    EXPECT_LE(widest, shaker->reach());
    EXPECT_GT(widest, 0.1f) << "it does swing";
    EXPECT_LE(largestStep, maxStep);
    EXPECT_LT(still, 3);
    game.seconds(0.5);
    EXPECT_FALSE(shaker->ToShake);
    const glm::vec3 rest = offset();
    game.seconds(1.0);
    EXPECT_EQ(offset(), rest) << "rests at its last offset";
    EXPECT_NE(rest, glm::vec3(0.f)) << "not set back";
}

TEST_F(Shaker, ARequestDuringAShakeNeitherRestartsItNorVibrates) {
    shaker->ShakeCam();
    game.seconds(1.0);
    ASSERT_TRUE(shaker->ToShake);
    const glm::vec2 noiseAt = shaker->noiseBigX.position;
    shaker->ShakeCam();
    EXPECT_EQ(vibrations(), 1u);
    game.frames(1);
    EXPECT_GT(shaker->noiseBigX.position.x, noiseAt.x) << "the same noise goes on";
    // This reaches about 2.57 s, just past the first shake's end at 2.5 s; a shake restarted at 1
    // s would still be running.
    game.seconds(1.55);
    EXPECT_FALSE(shaker->ToShake) << "ends when the first shake ends";
}

TEST_F(Shaker, ARequestDuringTheWaitStartsASecondShakeAndTheThinTriggerNeverVibrates) {
    shaker->ShakeCam();
    game.seconds(0.2);
    shaker->ShakeCam();
    EXPECT_EQ(vibrations(), 2u) << "only a running shake refuses";
    // The second request's shake ends at 0.2 + 0.5 + 2 = 2.7 s, so by 3.2 s both are over.
    game.seconds(3.0);
    EXPECT_FALSE(shaker->ToShake);
    ShakeCamera& trigger = shaker->gameObject().addComponent<ShakeCamera>();
    trigger.Shake();
    game.seconds(0.6);
    EXPECT_TRUE(shaker->ToShake);
    EXPECT_EQ(vibrations(), 2u);
}

TEST(ShakerOnAFollowCamera, ShowsOverWhereTheFollowCameraPutsIt) {
    GameWorld game;
    GameObject& target = game.world->createObject("Target");
    GameObject& cam = game.world->createObject("Camera");
    ThirdPersonCamera& follow = cam.addComponent<ThirdPersonCamera>();
    follow.target = Handle<GameObject>(&target);
    CameraShaker& shaker = cam.addComponent<CameraShaker>();
    shaker.ShakeTime = 2.f;
    // Gives the follow camera time to settle, so that the distance measured later comes from the
    // shake and not from its approach.
    game.frames(30);
    const glm::vec3 followed = cam.transform().position();
    shaker.ShakeCam();
    float widest = 0.f;
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        widest = std::max(widest, glm::length(cam.transform().position() - followed));
    }
    EXPECT_GT(widest, 0.1f);
}

}  // namespace
}  // namespace bc::test
