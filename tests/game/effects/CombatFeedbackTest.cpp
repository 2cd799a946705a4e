/*
 * Follows hits and shots through to what the player sees: flashes, blood, tracers, sparks, dust,
 * the HUD's damage edges and the aim mark. The hits and shots come from the game's own calls, such
 * as GetHit, ShootProjectile, Fire and CustomDamage, and the tests then look at what came of them.
 * CombatFeedback's counts() tell which events it saw, while clones in the world and the state of a
 * tracer or flash tell what was shown. Many checks come straight after the call with no frame
 * between, since the effects fade or vanish as time runs.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/core/DamageIndicator.h"
#include "game/effects/CombatFeedback.h"
#include "game/effects/HitFlash.h"
#include "game/enemies/RangedWeapons.h"
#include "game/player/AimMarker.h"
#include "game/player/PlayerWeaponScript.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponObject.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tests/game/enemies/EnemyAIArena.h"
#include "tests/game/enemies/PerceptionRig.h"
#include "tests/game/player/RangedLevel.h"
#include "tests/game/player/WeaponRig.h"

namespace bc::test {
namespace {

// Counts objects of exactly this name, so a spawned copy is asked for with its (Clone) suffix. One
// already being destroyed is left out, as it may still stand in the world's list.
std::size_t copiesOf(GameWorld& g, const std::string& name) {
    std::size_t n = 0;
    for (const GameObject* o : g.world->objects())
        if (o->name() == name && !o->destroying()) ++n;
    return n;
}

// The level core's feedback with the shipped templates: a struck thug flashes and bleeds as the weapon says.
TEST(CombatFeedback, AHitOnAnEnemyFlashesItAndBleedsWhereTheWeaponDoes) {
    EnemyArena a;
    a.start();
    CombatFeedback* fx = CombatFeedback::find();
    ASSERT_NE(fx, nullptr) << "the level core has one";
    CharacterFigure* figure = a.g.object("Thug").getComponentInChildren<CharacterFigure>();
    ASSERT_NE(figure, nullptr);
    // Copied before the hit, since the flash changes the figure's colour and has to bring this one
    // back.
    const Color own = figure->color;

    a.thug().GetHit(10, true);
    // Looked up after the hit, so the check holds whether the component was there before or came
    // with the hit.
    HitFlash* flash = a.g.object("Thug").getComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->strength(), 1.f);
    EXPECT_NE(figure->color, own);
    EXPECT_EQ(copiesOf(a.g, "BloodSpray(Clone)"), 1u);
    // One second outlasts both the flash and the blood's particles.
    a.g.seconds(1.0);
    EXPECT_FLOAT_EQ(flash->strength(), 0.f);
    EXPECT_EQ(figure->color, own) << "back to its own colour";
    EXPECT_EQ(copiesOf(a.g, "BloodSpray(Clone)"), 0u) << "gone with its particles";

    // The second argument decides on blood. With false the hit still flashes and counts as a body
    // hit, so the totals end at two hits and one blood.
    a.thug().GetHit(10, false);
    EXPECT_FLOAT_EQ(flash->strength(), 1.f);
    EXPECT_EQ(copiesOf(a.g, "BloodSpray(Clone)"), 0u) << "no blood from a weapon that draws none";
    EXPECT_EQ(fx->counts().bodyHits, 2);
    EXPECT_EQ(fx->counts().bloods, 1);
}

// The weapon fixture's pistol fired straight ahead, with a feedback of the shipped templates added.
struct Shot {
    // The template paths are set and the pistol is switched on before the one frame runs, so both
    // components have been through a frame by the time a test fires.
    Shot() {
        GameObject& o = rig.world->createObject("CombatFeedback");
        fx = &o.addComponent<CombatFeedback>();
        fx->sparks.path = "templates/effects/Sparks.json";
        fx->dust.path = "templates/effects/Dust.json";
        rig.player().CurrentEquippedWeapon = WeaponRig::kPistol;
        rig.weaponObject(WeaponRig::kPistol).setActive(true);
        rig.frames(1);
    }
    PlayerWeaponObject& pistol() { return rig.weapon(WeaponRig::kPistol); }
    glm::vec3 muzzle() { return pistol().ProjectileSpawnPoint->position(); }
    glm::vec3 aim() { return pistol().ProjectileDirection->forward(); }

    WeaponRig rig;
    CombatFeedback* fx = nullptr;
};

TEST(CombatFeedback, AShotFlashesDrawsATracerAndAWallItMeetsThrowsSparksAndDust) {
    struct Case {
        const char* name;
        float wallAt;  // metres ahead of the muzzle; 0: no wall
    };
    for (const Case c : {Case{"a wall ahead", 5.f}, Case{"open air", 0.f}}) {
        SCOPED_TRACE(c.name);
        Shot s;
        if (c.wallAt > 0.f) {
            GameObject& wall = s.rig.world->createObject("Wall");
            // The box is 2 m deep, so its centre goes 1 m beyond the wanted distance: for 5 the
            // centre is at 6 and the near face at 5.
            wall.transform().setPosition(s.muzzle() + s.aim() * (c.wallAt + 1.f));
            wall.addComponent<BoxCollider>().size = {2.f, 2.f, 2.f};
            s.rig.frames(1);
        }
        s.pistol().ShootProjectile();
        EXPECT_EQ(s.fx->counts().shots, 1);
        EXPECT_EQ(copiesOf(s.rig, "MuzzleFlash(Clone)"), 1u) << "the pistol's own flash";
        const MeshRenderer* tracer = s.fx->lastTracer();
        ASSERT_NE(tracer, nullptr);
        EXPECT_TRUE(tracer->enabled());
        const Transform& t = tracer->transform();
        // The tracer's length is its local z scale and its position is its middle, so half the
        // length back along forward is where it starts. A 5 m tracer has its middle 2.5 m ahead of
        // the muzzle.
        const float length = t.localScale().z;
        EXPECT_LT(glm::distance(t.position() - t.forward() * (length * 0.5f), s.muzzle()), 1e-3f) << "from the muzzle";
        EXPECT_GT(glm::dot(t.forward(), s.aim()), 0.999f) << "along the shot";
        const std::size_t walls = c.wallAt > 0.f ? 1u : 0u;
        // With nothing in the way the tracer runs the feedback's full range; the tolerance of 0.2
        // applies to both cases.
        EXPECT_NEAR(length, c.wallAt > 0.f ? c.wallAt : s.fx->range, 0.2f);
        EXPECT_EQ(s.fx->counts().surfaceHits, static_cast<int>(walls));
        EXPECT_EQ(copiesOf(s.rig, "Sparks(Clone)"), walls);
        EXPECT_EQ(copiesOf(s.rig, "Dust(Clone)"), walls);
        s.rig.seconds(0.2);
        EXPECT_FALSE(tracer->enabled()) << "a tracer is a glimpse";
    }
}

// Level 1 as shipped: a hit on the player runs its controller's onDamaged, which flashes the HUD's edges.
TEST(CombatFeedback, AHitOnThePlayerFlashesTheDamageIndicatorOfLevelOne) {
    GameWorld g;
    ASSERT_TRUE(g.load("scenes/Level01.json"));
    g.frames(2);
    DamageIndicator& indicator = g.component<DamageIndicator>("Level/UIController/InGameUI/DamageIndicator");
    // Guards the reads of edges 0 and 3 below, the first and last of the four.
    ASSERT_EQ(indicator.edges.size(), 4u);
    EXPECT_FLOAT_EQ(indicator.alpha(), 0.f);
    // The peak is checked with no frame in between, so the damage call itself has to set it, on
    // the indicator and on its edges.
    g.component<ThirdPersonController>("Player").CustomDamage(5);
    EXPECT_FLOAT_EQ(indicator.alpha(), indicator.peakAlpha);
    EXPECT_FLOAT_EQ(indicator.edges[0]->color.a, indicator.peakAlpha);
    g.seconds(indicator.fadeTime + 0.1);
    EXPECT_FLOAT_EQ(indicator.alpha(), 0.f);
    EXPECT_FLOAT_EQ(indicator.edges[3]->color.a, 0.f);
}

}  // namespace
}  // namespace bc::test

namespace bc::test {
namespace {

// The level core's aim mark: over the enemy in sight while a gun is in hand, hidden otherwise.
TEST(CombatFeedback, TheAimMarkFloatsOverTheChosenEnemyOnlyWithAGunInHand) {
    GameWorld g;
    g.load(GameWorld::fixture("SelectionUiLevel.json"));
    GameObject& enemy = g.world->createObject("Enemy");
    enemy.transform().setPosition({2.f, 0.f, 6.f});
    EnemyAI_Alternate& ai = enemy.addComponent<EnemyAI_Alternate>();
    g.frames(2);
    PlayerScript& player = g.component<PlayerScript>("Player");
    AimMarker& marker = g.component<AimMarker>("Level/AimMarker");
    MeshRenderer& mark = *marker.gameObject().getComponentInChildren<MeshRenderer>(true);
    // Put in the list by hand, so the test does not depend on the player's own search for enemies.
    player.enemiesInSight.push_back(Handle<GameObject>(&enemy));
    g.frames(1);
    EXPECT_EQ(marker.marked(), nullptr) << "bare hands: no mark";
    EXPECT_FALSE(mark.enabled());

    player.CurrentEquippedWeapon = 2;
    // The slot is just a number here, so the test stops at once if it holds anything but a ranged
    // weapon; the mark would rightly stay hidden then.
    ASSERT_EQ(player.PlayerWeapons.at(2)->W_Type, PlayerWeaponObject::WeaponType::RangedWeapon);
    g.frames(1);
    EXPECT_EQ(marker.marked(), &enemy);
    EXPECT_TRUE(mark.enabled());
    const glm::vec3 over = enemy.transform().position() + glm::vec3(0.f, marker.height, 0.f);
    EXPECT_LT(glm::distance(marker.transform().position(), over), 1e-3f);

    // The test does not take the enemy out of enemiesInSight, so setting the death flag alone has
    // to clear the mark.
    ai.isDead = true;
    g.frames(1);
    EXPECT_EQ(marker.marked(), nullptr) << "a body is no target";
    EXPECT_FALSE(mark.enabled());
}

}  // namespace
}  // namespace bc::test

namespace bc::test {
namespace {

// The perception range's gunman (at the origin, aiming along +Z) fires once: its shot is drawn too.
TEST(CombatFeedback, AnEnemyGunmansShotDrawsATracerAlongItsAim) {
    PerceptionRig r("PerceptionRange.json");
    CombatFeedback& fx = r.g.world->createObject("CombatFeedback").addComponent<CombatFeedback>();
    // Off to the side of the aim: from the origin the player's direction has a dot product of 8 /
    // √80 = 0.89 with +Z, so a tracer drawn toward the player would fail the 0.999 check below.
    r.place("Player", {4.f, 0.f, 8.f});
    r.steps(2);
    RangedWeapons& gunman = r.g.component<RangedWeapons>("Gunman");
    gunman.isFiring = true;
    gunman.Fire();
    r.g.frames(1);
    // At least one and not exactly one, because isFiring stays set and the frame after Fire() may
    // bring another shot.
    EXPECT_GE(fx.counts().shots, 1);
    const MeshRenderer* tracer = fx.lastTracer();
    ASSERT_NE(tracer, nullptr);
    EXPECT_GT(glm::dot(tracer->transform().forward(), gunman.RayCast_Pos->transform().forward()), 0.999f);
}

}  // namespace
}  // namespace bc::test

namespace bc::test {
namespace {

// The player's slot pistol fired at a thug: its shot is drawn toward where it aims, and the thug flashes.
TEST(CombatFeedback, ASlotGunsShotDrawsATracerAndFlashesTheThugItHits) {
    RangedLevel level;
    // The thug stands straight ahead on the z axis. Its 1000 health is the figure the later check
    // compares with, so even slight damage shows.
    EnemyAI_Alternate& thug = level.thug("Near", {0.f, 0.f, 6.f}, 1000);
    CombatFeedback& fx = level.world->createObject("CombatFeedback").addComponent<CombatFeedback>();
    // A ranged weapon has to be chosen first, since currentRangedWeapon is dereferenced below.
    level.player().NextRangedWeapon();
    level.frames(2);
    PlayerWeaponScript& gun = *level.player().currentRangedWeapon;
    // No frame runs after this call, so the flash is read before it has had time to fade.
    gun.Fire();
    EXPECT_EQ(fx.counts().shots, 1);
    const MeshRenderer* tracer = fx.lastTracer();
    ASSERT_NE(tracer, nullptr);
    EXPECT_GT(glm::dot(tracer->transform().forward(), gun.fireRaycastOrigin->forward()), 0.999f);
    // Stops the test if the shot missed, as the hit count and the flash below would then fail for
    // that reason alone.
    ASSERT_LT(RangedLevel::health(thug), 1000) << "the shot struck the thug";
    EXPECT_EQ(fx.counts().bodyHits, 1);
    const HitFlash* flash = thug.gameObject().getComponent<HitFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->strength(), 1.f);
    EXPECT_EQ(fx.counts().surfaceHits, 0) << "no sparks off a body";
}

}  // namespace
}  // namespace bc::test
