/*
 * Fills a world with inactive weapons and projectiles, some lacking what they need to launch or
 * fly, and checks which of them SceneFaults::in reports. Faults come back as lines of text, so a
 * check looks for the object's name and the wording of the fault.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/PlayerWeaponObject.h"
#include "game/player/ProjectilePrefab.h"
#include "platform/data/SceneFaults.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

// Both strings must occur in the same line, so a fault reported for one object cannot satisfy a
// check about another.
bool mentions(const std::vector<std::string>& lines, const std::string& object, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(object) != std::string::npos && l.find(text) != std::string::npos;
    });
}

TEST(LaunchChecks, AThrowableOrGunWithNothingToLaunchAndABodilessProjectileAreFaults) {
    GameWorld g;
    World& w = *g.world;
    // Returns the component by reference so that a case can set one more value in the same
    // statement.
    auto weapon = [&](const char* name, PlayerWeaponObject::WeaponType kind) -> PlayerWeaponObject& {
        GameObject& o = w.createObject(name);
        o.setActive(false);  // not created: only its values are checked
        auto& pwo = o.addComponent<PlayerWeaponObject>();
        pwo.W_Type = kind;
        return pwo;
    };
    weapon("Empty Belt", PlayerWeaponObject::WeaponType::ThrowableWeapon);
    weapon("Full Belt", PlayerWeaponObject::WeaponType::ThrowableWeapon).ThrowablePrefab.path =
        "templates/weapons/Blade.json";
    weapon("Empty Gun", PlayerWeaponObject::WeaponType::RangedWeapon);
    // Differs from "Empty Gun" in this flag alone: a special ranged weapon may go without a
    // ProjectilePrefab.
    weapon("Flamer", PlayerWeaponObject::WeaponType::RangedWeapon).isSpecialRangedWeapon = true;
    // A hand-to-hand weapon launches nothing, so neither missing prefab counts against it.
    weapon("Fists", PlayerWeaponObject::WeaponType::HandToHand);
    GameObject& loose = w.createObject("Loose Bullet");
    loose.setActive(false);
    loose.addComponent<ProjectilePrefab>();
    // The counterpart of "Loose Bullet": the Rigidbody is the one difference between the two, so
    // it alone must decide the fault.
    GameObject& flying = w.createObject("Flying Bullet");
    flying.setActive(false);
    flying.addComponent<Rigidbody>();
    flying.addComponent<ProjectilePrefab>();

    const std::vector<std::string> faults = SceneFaults::in(w);
    EXPECT_TRUE(mentions(faults, "Empty Belt", "no ThrowablePrefab"));
    EXPECT_TRUE(mentions(faults, "Empty Gun", "no ProjectilePrefab"));
    EXPECT_TRUE(mentions(faults, "Loose Bullet", "no Rigidbody"));
    for (const char* fine : {"Full Belt", "Flamer", "Fists", "Flying Bullet"})
        EXPECT_FALSE(mentions(faults, fine, "")) << fine;
}

}  // namespace
}  // namespace bc::test
