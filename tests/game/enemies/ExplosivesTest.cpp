/*
 * Sets off grenades, smoke bombs and Molotovs among enemies, and holds a bomb site's button until
 * its progress is full. Explosives are spawned from templates, adjusted before their first frame
 * where needed, and then left to game time, with checks placed close to the moments when something
 * should change. The bomb site is driven by a static flag that outlives a single test, so the
 * fixture clears it before and after.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/UIController.h"
#include "game/core/Bomb.h"
#include "game/enemies/GenericExplosion.h"
#include "platform/ui/Image.h"
#include "tests/game/player/RangedLevel.h"

namespace bc::test {
namespace {

// An explosive of a shipped template put down at `at` (its fuse starts on its first frame).
GameObject& drop(RangedLevel& level, const std::string& templatePath, const glm::vec3& at) {
    // Returned before its first frame, so a caller can still change the fuse. The reference is
    // good only until the object is destroyed; a Handle can be tested after that.
    return level.spawn(templatePath, "Explosive", at);
}

TEST(Explosives, AGrenadeKillsTheListedEnemiesOfAHundredOrLessInItsSphereAfterItsFuse) {
    RangedLevel level;
    const glm::vec3 at{0.f, 0.05f, 12.f};
    // The four stand 2, about 3.2, 3 and 9 from the blast. It takes 100 health: the enemy with 100
    // dies, the one with 101 keeps 1.
    EnemyAI_Alternate& weak = level.thug("Weak", at + glm::vec3(2.f, 0.f, 0.f), 60);
    EnemyAI_Alternate& full = level.thug("Full", at + glm::vec3(-3.f, 0.f, 1.f), 100);
    EnemyAI_Alternate& tough = level.thug("Tough", at + glm::vec3(0.f, 0.f, 3.f), 101);
    EnemyAI_Alternate& far = level.thug("Far", at + glm::vec3(9.f, 0.f, 0.f), 50);
    GameObject& grenade = drop(level, "templates/weapons/Grenade.json", at);
    const Handle<GameObject> alive(&grenade);
    level.frames(1);  // its first frame
    ASSERT_EQ(grenade.getComponent<GenericExplosion>()->detonateDelay, 3.f);
    // The fuse began on the frame above: 2.95 s is just short of 3, the next 0.1 s makes 3.05, and
    // the last makes 3.15, past the removal at 3.1.
    level.seconds(2.95);
    EXPECT_FALSE(weak.isDead || full.isDead || tough.isDead) << "before the fuse runs out";
    level.seconds(0.1);
    EXPECT_TRUE(weak.isDead);
    EXPECT_TRUE(full.isDead);
    EXPECT_FALSE(tough.isDead);
    EXPECT_EQ(RangedLevel::health(tough), 1);
    EXPECT_FALSE(far.isDead) << "outside the sphere";
    EXPECT_EQ(level.copiesOf("Explosion").size(), 1u) << "the blast effect left where it lay";
    level.seconds(0.1);
    EXPECT_FALSE(alive) << "gone 0.1 s after the blast";
}

TEST(Explosives, ASmokeBombBlindsForSevenSecondsAndAMolotovHurtsNobody) {
    RangedLevel level;
    EnemyAI_Alternate& hunter = level.thug("Hunter", {2.f, 0.f, 12.f}, 100);
    EnemyAI_Alternate& burnt = level.thug("Burnt", {-12.f, 0.f, 12.f}, 100);
    level.frames(1);
    hunter.PlayerDetected();
    burnt.PlayerDetected();
    level.frames(1);
    ASSERT_TRUE(hunter.playerDetected);
    // Both go off on their first frame, where the two stand now.
    drop(level, "templates/weapons/SmokeBomb.json", hunter.transform().position())
        .getComponent<GenericExplosion>()->detonateDelay = 0.f;
    // The bottle's own blast, without the fire it leaves.
    GenericExplosion& bottle = *drop(level, "templates/weapons/Molotov.json", burnt.transform().position())
                                    .getComponent<GenericExplosion>();
    bottle.detonateDelay = 0.f;
    // Cleared before the first frame, so that no fire can add its harm to that of the blast.
    bottle.ExplosionParticle = {};
    level.seconds(0.1);
    EXPECT_FALSE(hunter.playerDetected) << "lost in the smoke";
    EXPECT_EQ(RangedLevel::health(hunter), 100) << "smoke does no harm";
    ASSERT_TRUE(hunter.EnemyVision);
    EXPECT_FALSE(hunter.EnemyVision->activeSelf());
    EXPECT_TRUE(burnt.playerDetected);
    EXPECT_EQ(RangedLevel::health(burnt), 100);
    // 0.1 + 6.7 = 6.8 s is still within the 7 s of blindness; 0.3 s more makes 7.1.
    level.seconds(6.7);
    EXPECT_FALSE(hunter.EnemyVision->activeSelf()) << "still blind";
    level.seconds(0.3);
    EXPECT_TRUE(hunter.EnemyVision->activeSelf()) << "sees again 7 s later";
}

TEST(Explosives, AMolotovsFireBurnsWhoStandsInItUntilItGoesOut) {
    RangedLevel level;
    EnemyAI_Alternate& inside = level.thug("Inside", {0.f, 0.f, 12.f}, 100);
    EnemyAI_Alternate& beside = level.thug("Beside", {6.f, 0.f, 12.f}, 100);
    level.frames(1);
    drop(level, "templates/weapons/Molotov.json", {0.f, 0.05f, 12.f}).getComponent<GenericExplosion>()->detonateDelay =
        0.f;
    level.seconds(2.0);
    EXPECT_LE(RangedLevel::health(inside), 80) << "burning";
    EXPECT_EQ(RangedLevel::health(beside), 100);
    level.seconds(6.5);
    // Sampled 8.5 s after the drop; the same value 2 s later shows that the burning has stopped,
    // whatever it took in all.
    const int after = RangedLevel::health(inside);
    level.seconds(2.0);
    EXPECT_EQ(RangedLevel::health(inside), after) << "the fire is out";
    EXPECT_EQ(RangedLevel::health(beside), 100);
}

class BombSite : public ::testing::Test {
  protected:
    BombSite() {
        site = &level.spawn("templates/hazards/BombSite.json", "Site", {0.f, 0.f, 30.f});
        level.frames(2);
        hud = &level.component<UIController>("UIController");
        // A value left over from another test would start the site filling unasked.
        Bomb::isTriggered = false;
    }
    ~BombSite() override { Bomb::isTriggered = false; }
    // Moves the site instead of the player, then runs two frames so that the entry or exit has
    // been handled when the caller checks.
    void moveSite(float z) { site->transform().setPosition({0.f, 0.f, z}); level.frames(2); }
    bool buttonShown() const { return hud->Btn_Bomb->activeSelf(); }
    float fill() const { return hud->progressFill->fillAmount; }

    RangedLevel level;
    GameObject* site = nullptr;
    UIController* hud = nullptr;
};

TEST_F(BombSite, WalkingThroughShowsTheButtonOnEntryAndHidesItOnExit) {
    EXPECT_FALSE(buttonShown());
    moveSite(0.f);
    EXPECT_TRUE(buttonShown());
    moveSite(30.f);
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(hud->progressBar->activeSelf());
}

TEST_F(BombSite, TwoHoldsOfTwoAndAHalfSecondsPlantTheBomb) {
    moveSite(0.f);
    hud->Btn_Bomb_Down();
    level.seconds(2.5);
    // Progress grows by 0.2 a second while held: 2.5 s give 0.5, the second hold's 2.4 s bring
    // 0.98, and 0.2 s more pass 1 and complete it.
    EXPECT_NEAR(fill(), 0.5f, 0.02f);
    EXPECT_TRUE(level.controller().lockMovement);
    hud->Btn_Bomb_Up();
    level.seconds(1.0);
    EXPECT_NEAR(fill(), 0.5f, 0.02f) << "letting go keeps the progress";
    EXPECT_TRUE(level.controller().lockMovement) << "and keeps the player in place";
    hud->Btn_Bomb_Down();
    level.seconds(2.4);
    EXPECT_TRUE(hud->progressBar->activeSelf()) << "not yet";
    level.seconds(0.2);
    // The second hold is never released, so it is completion that clears the flag, empties the bar
    // and frees the player.
    EXPECT_FALSE(Bomb::isTriggered);
    EXPECT_FALSE(hud->progressBar->activeSelf());
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(fill(), 0.f);
    EXPECT_FALSE(level.controller().lockMovement);
    EXPECT_EQ(site->getComponent<Bomb>()->ld_fill, 0.f);
}

TEST(Explosives, ABombSiteWithNoHudDoesNothing) {
    GameWorld world;
    GameObject& o = world.world->createObject("Site");
    o.addComponent<Bomb>();
    world.frames(2);
    // Set directly, as there is no button to hold. 4 s give 0.8, and 5.1 s in all pass 1.
    Bomb::isTriggered = true;
    world.seconds(4.0);
    EXPECT_NEAR(o.getComponent<Bomb>()->ld_fill, 0.8f, 0.02f) << "it fills with nothing to show it";
    world.seconds(1.1);
    EXPECT_EQ(o.getComponent<Bomb>()->ld_fill, 0.f) << "and completes";
    EXPECT_FALSE(Bomb::isTriggered);
}

}  // namespace
}  // namespace bc::test
