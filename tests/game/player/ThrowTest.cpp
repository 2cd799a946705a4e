/*
 * Throws grenades and blades and checks the flight, the ammunition, the damage and the player's
 * state before and after. The grenade tests start a throw, run frames until a copy of the template
 * appears, then follow that copy to the ground. Other tests skip the animation: they spawn an
 * object and launch it directly, or throw through a slot weapon. A throw locks movement and
 * schedules its own end, so several tests run time past that end before they look at the player
 * again.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/enemies/GenericExplosion.h"
#include "game/player/NinjaBlades.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/PlayerWeaponScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "tests/game/player/RangedLevel.h"

namespace bc::test {
namespace {

// Height of a grenade's centre when it rests on ground at y = 0; the landing point is worked out
// for this height.
constexpr float kGrenadeRadius = 0.05f;

// Where a lobbed grenade went: its speed and elevation as it left the hand, how far from the hand it came
// back down through the height it left at, and how far from the player's feet it first touched the ground.
struct Flight {
    float speed = 0.f;
    float elevation = 0.f;  // degrees above the horizontal
    float backToHandHeight = 0.f;
    float landed = 0.f;
};

// A level whose player throws; one at a time (the selection UI keeps a static instance).
struct Thrower {
    PlayerScript& player() { return level.player(); }
    // An object on the aim list `z` metres ahead: the throw's target.
    GameObject& mark(float z) {
        // The object goes to the end of enemiesInSight and stays there, so a test that throws more
        // than once has to clear the list first.
        GameObject& o = level.world->createObject("Mark");
        o.transform().setPosition({0.f, 0.f, z});
        player().enemiesInSight.emplace_back(&o);
        return o;
    }
    // Runs frames until the selected throwable has left the hand (false if it never does within 2 s).
    GameObject* release(const std::string& name) {
        // 120 single frames make up the 2 s. Looking before stepping returns the grenade in the
        // first frame it is seen, while its velocity is still that of the launch.
        for (int i = 0; i < 120; ++i) {
            if (auto c = level.copiesOf(name); !c.empty()) return c.front();
            level.frames(1);
        }
        return nullptr;
    }
    // Call this straight after release: the grenade's position and velocity on entry are taken as
    // those of the hand and the launch. It steps the level itself, so the world has moved on when
    // it returns.
    Flight follow(GameObject& grenade) {
        Flight f;
        Rigidbody& body = *grenade.getComponent<Rigidbody>();
        const glm::vec3 v = body.velocity();
        f.speed = glm::length(v);
        // The sine of the elevation is the vertical part of the speed. The grenade must be moving,
        // since a speed of zero would give no valid angle.
        f.elevation = glm::degrees(std::asin(v.y / f.speed));
        const glm::vec3 hand = grenade.transform().position();
        const glm::vec3 feet = level.player().transform().position();
        // Horizontal distance; heights are left out, so a hand above the feet adds nothing by
        // itself.
        const auto flat = [](glm::vec3 a, glm::vec3 b) {
            return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
        };
        glm::vec3 before = hand;
        bool back = false;
        for (int i = 0; i < 300; ++i) {
            level.frames(1);
            const glm::vec3 now = grenade.transform().position();
            // Between two frames the flight is nearly straight: the crossings are read off the line.
            if (!back && now.y < hand.y && body.velocity().y < 0.f) {
                // Share of the last step at which the hand's height was crossed: from 1.40 to 1.30
                // with the hand at 1.35, k is 0.05 / 0.10 = 0.5, the midpoint.
                const float k = (before.y - hand.y) / (before.y - now.y);
                f.backToHandHeight = flat(glm::mix(before, now, k), hand);
                back = true;
            }
            // The extra centimetre accepts a grenade that comes to rest slightly above its radius.
            if (now.y <= kGrenadeRadius + 0.01f) {
                // The lower bound on the divisor avoids dividing by zero when the height did not
                // change. The clamp covers a stop within the extra centimetre: from 0.30 to 0.06,
                // k is 0.25 / 0.24, just over 1, and is cut to 1 so the point does not run past
                // the current position.
                const float k = (before.y - kGrenadeRadius) / std::max(before.y - now.y, 1e-6f);
                f.landed = flat(glm::mix(before, now, std::clamp(k, 0.f, 1.f)), feet);
                return f;
            }
            before = now;
        }
        // Reached after 300 frames, 5 s of flight, without touching the ground.
        ADD_FAILURE() << "the grenade never came down";
        return f;
    }
    // Counts the slots of the throwables' ring on the HUD as {live, faded}. Slots already being
    // destroyed may still sit in the list and are skipped, so a ring just rebuilt is not counted
    // twice.
    std::pair<std::size_t, std::size_t> throwRing() {
        const UIController& hud = *level.component<GameManager>("GameManager").uicontroller;
        const AmmoSlotHolder& ring = *hud.PWBM->getComponent<PlayerWeaponButtonManager>()->TW_AmmoSlotHolder;
        std::size_t live = 0, faded = 0;
        for (std::size_t i = 0; i < ring.AmmoSlots.size(); ++i)
            if (const AmmoSlotObject* s = ring.slot(i); s && !s->gameObject().destroying()) {
                ++live;
                faded += s->StartFade ? 1 : 0;
            }
        return {live, faded};
    }

    RangedLevel level;
};

// What a thrown blade takes off an enemy that knows of the player, as the shipped blade says.
int bladeDamage(RangedLevel& l) {
    // Reading the damage from the template keeps the test in step with the data. If it cannot be
    // loaded, -1 makes the expected health 251 instead of 250, so the comparison fails rather than
    // passing unnoticed.
    const GameObject* blade = l.loader->loadTemplate("templates/weapons/Blade.json");
    return blade ? blade->getComponent<NinjaBlades>()->damageAmnt : -1;
}

TEST(Throw, AGrenadeWithNoTargetIsLobbedForATenMetreThrow) {
    Thrower t;
    RangedLevel& level = t.level;
    level.select(RangedLevel::kGrenades);
    t.player().ThrowWeaponAttack_Start();
    GameObject* grenade = t.release("Grenade");
    ASSERT_NE(grenade, nullptr);
    const Flight f = t.follow(*grenade);
    // At 45 degrees the range on level ground is speed squared over gravity, so 8.5 m needs the
    // root of 8.5 * 9.8 = 83.3, about 9.13 m/s.
    EXPECT_NEAR(f.speed, std::sqrt(8.5f * 9.8f), 0.01f);
    EXPECT_NEAR(f.elevation, 45.f, 0.1f);
    EXPECT_NEAR(f.backToHandHeight, 8.5f, 0.25f) << "a 45-degree throw comes back to its height 8.5 m on";
    // Measured from the feet, the distance also takes in the hand's lead over them and the ground
    // covered while falling from hand height.
    EXPECT_NEAR(f.landed, 10.f, 0.4f) << "from the height of the hand it reaches the 10 m it was thrown";
    EXPECT_EQ(level.weapon(RangedLevel::kGrenades).TW_CurrentAmmo, 2);
    // Three slots stay in the ring and one has faded, which agrees with the two grenades left.
    EXPECT_EQ(t.throwRing(), (std::pair<std::size_t, std::size_t>{3, 1}));
}

TEST(Throw, AGrenadeLandsByItsTargetAndOneTooCloseDropsAtThePlayersFeet) {
    Thrower t;
    RangedLevel& level = t.level;
    level.select(RangedLevel::kGrenades);
    // The three throws share one level and spend one grenade each, which is why the count must be
    // 0 at the end.
    for (const float z : {5.f, 15.f, 1.f}) {
        SCOPED_TRACE(z);
        // Without this the mark of the previous round would still be on the aim list.
        t.player().enemiesInSight.clear();
        t.mark(z);
        t.player().ThrowWeaponAttack_Start();
        GameObject* grenade = t.release("Grenade");
        ASSERT_NE(grenade, nullptr);
        const Flight f = t.follow(*grenade);
        // Marks nearer than 1.5 m cannot be reached by the normal lob, so the 1 m case checks a
        // range of landing points instead of the mark's distance.
        if (z >= 1.5f) {
            EXPECT_NEAR(f.landed, z, 0.4f);
        } else {
            EXPECT_GT(f.landed, 0.45f) << "in front of the player";
            EXPECT_LT(f.landed, 1.5f) << "a short lob, at the feet";
            EXPECT_GT(f.speed, 0.f);
        }
        // release returns the first copy it finds, so the old grenade must be gone before the next
        // throw or it would be followed again.
        level.world->destroyImmediate(*grenade);
        level.seconds(0.5);
    }
    EXPECT_EQ(level.weapon(RangedLevel::kGrenades).TW_CurrentAmmo, 0);
}

TEST(Throw, OneThrowReleasesOneBladeAndThenGivesTheMovementBack) {
    for (const bool crouched : {false, true}) {
        SCOPED_TRACE(crouched ? "crouching" : "standing");
        RangedLevel fresh;
        fresh.select(RangedLevel::kBlades);
        if (crouched) {
            fresh.controller().Crouch(true);
            fresh.frames(2);
        }
        PlayerScript& p = fresh.player();
        p.ThrowWeaponAttack_Start();
        // Starting the throw takes the movement away at once and schedules the call that gives it
        // back; the checks after one second show both undone.
        EXPECT_FALSE(fresh.controller().movementInput);
        EXPECT_TRUE(p.isInvoking("ThrowWeaponAttack_End"));
        fresh.frames(2);
        EXPECT_EQ(fresh.state(), "ThrowBlades");
        fresh.seconds(1.0);
        EXPECT_EQ(fresh.copiesOf("Blade").size(), 1u) << "one release however many updates its window has";
        EXPECT_EQ(fresh.weapon(RangedLevel::kBlades).TW_CurrentAmmo, 9);
        EXPECT_FALSE(p.isAttacking);
        EXPECT_TRUE(fresh.controller().movementInput);
        EXPECT_FALSE(fresh.animator().getBool("throwBlades"));
        EXPECT_FALSE(p.isInvoking("ThrowWeaponAttack_End"));
        // The animator returns to the state that matches the stance, so a throw does not make a
        // crouching player stand up.
        EXPECT_EQ(fresh.state(), crouched ? "Free Crouch" : "Free Movement");
    }
}

TEST(Throw, AThrowIsRefusedWithoutThrowablesDuringAThrowOrOutsideFreeMovement) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each case can
        // prepare its own level.
        void (*setUp)(RangedLevel&);
    };
    const Case cases[] = {
        {"none left", [](RangedLevel& l) { l.weapon(RangedLevel::kBlades).TW_CurrentAmmo = 0; }},
        {"bare hands selected", [](RangedLevel& l) { l.player().CurrentEquippedThrowableWeapon = 0; }},
        {"a throw under way", [](RangedLevel& l) { l.player().isAttacking = true; }},
        {"while firing",
         [](RangedLevel& l) {
             // A ranged weapon has to be drawn before firing; the two frames give the animator
             // time to leave free movement, the state a throw has to start from.
             l.player().NextRangedWeapon();
             l.player().Firing();
             l.frames(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedLevel l;
        l.select(RangedLevel::kBlades);
        c.setUp(l);
        // Read after setUp, because the first case changes the count itself.
        const int left = l.weapon(RangedLevel::kBlades).TW_CurrentAmmo;
        l.player().ThrowWeaponAttack_Start();
        EXPECT_TRUE(l.controller().movementInput);
        EXPECT_FALSE(l.animator().getBool("throwBlades"));
        EXPECT_FALSE(l.player().isInvoking("ThrowWeaponAttack_End"));
        // A refused throw must also have no late effect, so the blades and the count are checked
        // again after a full second.
        l.seconds(1.0);
        EXPECT_TRUE(l.copiesOf("Blade").empty());
        EXPECT_EQ(l.weapon(RangedLevel::kBlades).TW_CurrentAmmo, left);
    }
}

TEST(Throw, AThrowWhoseAnimationStallsEndsByItselfAfterTwoSeconds) {
    RangedLevel level;
    level.select(RangedLevel::kBlades);
    level.player().ThrowWeaponAttack_Start();
    level.frames(2);
    level.animator().setEnabled(false);  // held still before its release
    // Two frames and 1.9 s stay just under the two-second limit; the further 0.2 s passes it. With
    // the animator off, only the scheduled call can end the throw.
    level.seconds(1.9);
    EXPECT_FALSE(level.controller().movementInput);
    level.seconds(0.2);
    EXPECT_TRUE(level.controller().movementInput);
    EXPECT_FALSE(level.animator().getBool("throwBlades"));
    EXPECT_TRUE(level.copiesOf("Blade").empty());
}

TEST(Throw, ABladeKillsAnUnawareEnemyAndHurtsAnAwareOneByItsDamage) {
    // Names the rule instead of the number, because the blade's own damage is not known until the
    // level has loaded its template.
    enum class Lost { Unaware, BladeDamage, None };
    struct Case {
        const char* name;
        bool detected, dead;
        Lost lost;  // health the blade takes
    };
    const Case cases[] = {
        {"unaware", false, false, Lost::Unaware},
        {"aware of the player", true, false, Lost::BladeDamage},
        {"already dead", false, true, Lost::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedLevel l;
        l.select(RangedLevel::kBlades);
        EnemyAI_Alternate& thug = l.thug("Thug", {0.f, 0.f, 6.f}, 250);
        // The enemy gets two frames in the world before its awareness or death is forced on it.
        l.frames(2);
        if (c.detected) thug.PlayerDetected();
        if (c.dead) thug.isDead = true;  // still tagged, as in the frame it fell
        l.player().ThrowWeaponAttack_Start();
        l.seconds(1.0);
        // With 250 health, an aware enemy ends at 250 minus the template's damage, while a dead
        // one keeps 250 although the blade is still used up.
        const int lost = c.lost == Lost::Unaware       ? NinjaBlades::kUnawareDamage
                         : c.lost == Lost::BladeDamage ? bladeDamage(l)
                                                       : 0;
        EXPECT_EQ(RangedLevel::health(thug), 250 - lost);
        EXPECT_TRUE(l.copiesOf("Blade").empty()) << "the blade is spent on the enemy";
    }
}

TEST(Throw, ABladeHurtsAPlayerItMeetsEndsOnItsOwnLayerAndIsGoneInTime) {
    struct Case {
        const char* name;
        const char* wallLayer;  // a wall 4 m ahead, or none
        bool atThePlayer;       // thrown from 4 m ahead back at the player, on a layer that meets it
        float seconds;
        bool gone;
    };
    const Case cases[] = {
        {"at a player", nullptr, true, 1.f, true},
        {"into a wall on the blades' layer", "IgnoreWallClipping", false, 1.f, true},
        {"through a plain wall", "Default", false, 1.f, false},
        {"into nothing, before its time", nullptr, false, 4.5f, false},
        {"into nothing, past its time", nullptr, false, 5.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedLevel l;
        if (c.wallLayer) {
            GameObject& wall = l.world->createObject("Wall");
            wall.setLayer(l.world->layerId(c.wallLayer));
            wall.transform().setPosition({0.f, 1.f, 4.f});
            wall.addComponent<BoxCollider>().size = {4.f, 4.f, 0.3f};
        }
        // A blade aimed at the player starts 4 m ahead and is turned by 180 degrees; the others
        // start 1 m ahead and fly away, so the wall's near face at 3.85 m lies in their path.
        const float from = c.atThePlayer ? 4.f : 1.f;
        GameObject& blade =
            l.spawn("templates/weapons/Blade.json", "Thrown", {0.f, 1.2f, from}, c.atThePlayer ? 180.f : 0.f);
        if (c.atThePlayer) blade.setLayer(0);
        // Nothing launches this blade, so the test gives it its flying speed along its own forward
        // axis.
        blade.getComponent<Rigidbody>()->setVelocity(blade.transform().forward() * NinjaBlades::kSpeed);
        l.seconds(c.seconds);
        EXPECT_EQ(l.world->find("Thrown") == nullptr, c.gone);
        // Health is compared in the wall and empty cases too, to show that a blade flying away
        // costs the player nothing.
        EXPECT_FLOAT_EQ(l.controller().currentHealth,
                        c.atThePlayer ? 100.f - NinjaBlades::kPlayerDamage : 100.f);
    }
}

TEST(Throw, WhatIsThrownDecidesItsFlight) {
    using Kind = GenericExplosion::ItemType;
    struct Case {
        const char* name;
        const char* thrown;
        int kind;     // the explosive's kind; -1 leaves the template's, -2 takes it away
        float speed;  // as it leaves the hand
        bool lobbed;  // 45 degrees up, else straight ahead (or not at all)
    };
    const float lob = std::sqrt(8.5f * 9.8f);
    const Case cases[] = {
        {"a blade", "templates/weapons/Blade.json", -1, NinjaBlades::kSpeed, false},
        {"a grenade", "templates/weapons/Grenade.json", int(Kind::Grenade), lob, true},
        {"a Molotov cocktail", "templates/weapons/Grenade.json", int(Kind::Moltov), lob, true},
        {"C4", "templates/weapons/Grenade.json", int(Kind::C4), lob, true},
        {"a smoke bomb, dropped", "templates/weapons/Grenade.json", int(Kind::SmokeBomb), 0.f, false},
        {"a plain thing, dropped", "templates/weapons/Grenade.json", -2, 0.f, false},
    };
    // One level serves all the cases, so each object is destroyed at the end of its round.
    RangedLevel l;
    GameObject& hand = l.world->createObject("Hand", &l.player().transform());
    hand.transform().setLocalPosition({0.f, 1.35f, 0.45f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = l.spawn(c.thrown, "Thrown", hand.transform().position());
        if (GenericExplosion* e = o.getComponent<GenericExplosion>()) {
            // Immediate destruction removes the component before launchThrown looks at the object;
            // what remains is a body that is no explosive.
            if (c.kind == -2)
                l.world->destroyImmediate(*e);
            else if (c.kind >= 0)
                e->itemType = static_cast<Kind>(c.kind);
        }
        PlayerWeaponObject::launchThrown(o, hand.transform(), 10.f);
        // Read before a frame runs, so gravity has not yet changed the launch velocity.
        const glm::vec3 v = o.getComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(glm::length(v), c.speed, 0.01f);
        // A dropped object has no direction, and the division by its speed would have no valid
        // result.
        if (c.speed > 0.f) {
            EXPECT_NEAR(glm::degrees(std::asin(v.y / glm::length(v))), c.lobbed ? 45.f : 0.f, 0.1f);
        }
        l.world->destroyImmediate(o);
    }
}

TEST(Throw, ASlotThrowableLaunchesAsTheInventoryOnesDoAndCountsDown) {
    struct Case {
        const char* name;
        const char* thrown;
        const char* copy;
        int rounds;
        float speed;  // 0: nothing thrown
    };
    const Case cases[] = {
        {"a grenade", "templates/weapons/Grenade.json", "Grenade", 2, std::sqrt(8.5f * 9.8f)},
        {"a blade", "templates/weapons/Blade.json", "Blade", 2, NinjaBlades::kSpeed},
        {"nothing left", "templates/weapons/Grenade.json", "Grenade", 0, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangedLevel l;
        GameObject& slot = l.world->createObject("SlotThrowable", &l.player().transform());
        // The hand hangs below the slot, which hangs below the player, so it has a local rotation
        // of its own to compare at the end.
        GameObject& hand = l.world->createObject("Hand", &slot.transform());
        hand.transform().setLocalPosition({0.f, 1.35f, 0.45f});
        PlayerWeaponScript& w = slot.addComponent<PlayerWeaponScript>();
        w.projectileWeapon_prefab = AssetRef{c.thrown};
        w.fireRaycastOrigin = &hand.transform();
        w.roundLeft = c.rounds;
        // Gives the new component a frame in the world before it is used.
        l.frames(1);
        w.ThrowBladeAttack(10.f);
        const auto thrown = l.copiesOf(c.copy);
        // An assertion that stops the test, because front() below needs a copy to exist.
        ASSERT_EQ(thrown.size(), c.speed > 0.f ? 1u : 0u);
        // With 2 rounds one is left; with 0 the count stays at 0 and does not go negative.
        EXPECT_EQ(w.roundLeft, std::max(c.rounds - 1, 0));
        if (c.speed > 0.f) {
            EXPECT_NEAR(glm::length(thrown.front()->getComponent<Rigidbody>()->velocity()), c.speed, 0.01f);
            EXPECT_EQ(l.component<GameManager>("GameManager").uicontroller->throw_Count_UI->text,
                      std::to_string(c.rounds - 1));
        }
        // A rotation's w is the cosine of half its angle: a hand left tilted by 45 degrees would
        // give about 0.924. The absolute value is taken because q and -q are the same rotation.
        const glm::quat q = hand.transform().localRotation();
        EXPECT_NEAR(std::abs(q.w), 1.f, 1e-5f) << "the hand is turned back after the lob";
    }
}

}  // namespace
}  // namespace bc::test
