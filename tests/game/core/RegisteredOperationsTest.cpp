/*
 * Checks that operations and fields can be found by name through their component types, and that a
 * call made by name ends in the same state as the direct C++ call. The first test looks at the
 * registered entries alone: argument kinds, a callable entry and the component type a field refers
 * to. The other two run the same work twice, once directly and once through callByName, and
 * compare the results. Those comparisons need both sides to start alike and, for enemies, to run
 * for the same time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/AmmoSlotHolder.h"
#include "game/core/AmmoSlotObject.h"
#include "game/core/vHealthItem.h"
#include "game/enemies/HealthManager.h"
#include "platform/animation/Animator.h"
#include "tests/game/GameWorld.h"
#include "tests/game/enemies/EnemyAIArena.h"

namespace bc::test {
namespace {

using K = ArgKind;

// What scenes, event lists and scenarios reach by name: operations with their argument kinds, and fields.
TEST(RegisteredOperations, ResolveByNameWithTheirArguments) {
    GameWorld g;
    struct Case {
        const char* type;
        const char* name;
        std::vector<ArgKind> params;
    };
    // The kinds are compared as a whole list, so a missing, extra or reordered argument fails.
    // GetHit must report Int then Bool, while Fire must report an empty list.
    const Case operations[] = {
        {"AmmoSlotHolder", "AddAmmoSlots", {K::Object, K::Int, K::Int}},
        {"AmmoSlotHolder", "DepleteAmmoSlot", {K::Int, K::Int}},
        {"AmmoSlotObject", "SetUpAmmoSlot", {K::Float, K::Float}},
        {"EnemyAI_Alternate", "GetHit", {K::Int, K::Bool}},
        {"EnemyAI_Alternate", "ContinuousDamage", {K::Bool, K::Int, K::Float, K::Bool}},
        {"WeaponScript", "Fire", {}},
        {"PlayerWeaponButtonManager", "Instantiate_RWAmmoSlots", {K::Int, K::Int}},
        {"PlayerWeaponButtonManager", "Deplete_TWAmmoSlot", {K::Int, K::Int}},
        {"PlayerWeaponObject", "ShootProjectile", {}},
        {"PlayerWeaponObject", "AmmoIncrement", {K::Int, K::Int}},
        {"PlayerWeaponObject", "ThrowProjectile", {K::Float}},
        {"WS_InventoryContent", "LayOutItems", {}},
        {"ThirdPersonController", "W_SetUseWeapon", {K::Bool, K::Int}},
    };
    for (const Case& c : operations) {
        SCOPED_TRACE(std::string(c.type) + "." + c.name);
        const ComponentType* t = g.registry.find(c.type);
        // The assertions come before the pointers are used: a name that does not resolve ends the
        // test here instead of dereferencing null.
        ASSERT_NE(t, nullptr);
        const Operation* op = t->findOperation(c.name);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->params, c.params);
        EXPECT_NE(op->invokeArgs, nullptr);
    }
    struct FieldCase {
        const char* type;
        const char* name;
        const ComponentType* refersTo;
    };
    // A null refersTo expects a field that exists but whose type names no component, as with
    // currentCar. It cannot be mistaken for an unknown field, since a failed findField stops the
    // test first.
    const FieldCase fields[] = {
        {"GameManager", "currentItem", &vHealthItem::staticType()},
        {"GameManager", "currentAreaOfBreak", &Behaviour::staticType()},
        {"GameManager", "currentCar", nullptr},
        {"vHealthItem", "gm", &GameManager::staticType()},
        {"AdsMaster", "showInterstitiaCount", nullptr},
    };
    for (const FieldCase& c : fields) {
        SCOPED_TRACE(std::string(c.type) + "." + c.name);
        const ComponentType* t = g.registry.find(c.type);
        ASSERT_NE(t, nullptr);
        const Field* f = t->findField(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type->componentType, c.refersTo);
    }
    // The field is the member itself: a scenario staging it sets what the game reads.
    GameManager& gm = g.world->createObject("GameManager").addComponent<GameManager>();
    EXPECT_EQ(GameManager::staticType().findField("currentItem")->address(gm), &gm.currentItem);
}

// Calls `name` on `c` with `args` as a scene or scenario would: through the registry.
void callByName(Component& c, const char* name, std::vector<Argument> args) {
    // The ASSERT leaves this helper but not the test that called it, so after an unknown name the
    // caller goes on with nothing invoked and its own checks run too.
    const Operation* op = c.type().findOperation(name);
    ASSERT_NE(op, nullptr) << name;
    op->invokeArgs(c, *op, args);
}

TEST(RegisteredOperations, AmmoRingBuiltByNameAsByTheDirectCall) {
    struct Case {
        int maxSlots, currentAmmo;
    };
    // The three pairs cover ammo below the slot count, no ammo, and more ammo than slots: with {4,
    // 9} the ring must still hold four slots.
    for (const Case c : {Case{6, 4}, Case{3, 0}, Case{4, 9}}) {
        SCOPED_TRACE(std::to_string(c.maxSlots) + " " + std::to_string(c.currentAmmo));
        GameWorld g;
        GameObject& slot = g.world->createTemplate("Slot");
        slot.addComponent<AmmoSlotObject>().SlotTransform = &slot.transform();
        AmmoSlotHolder& direct = g.world->createObject("Direct").addComponent<AmmoSlotHolder>();
        AmmoSlotHolder& named = g.world->createObject("Named").addComponent<AmmoSlotHolder>();
        direct.AddAmmoSlots(&slot, c.maxSlots, c.currentAmmo);
        callByName(named, "AddAmmoSlots",
                   {Argument::object(&slot), Argument::of(c.maxSlots), Argument::of(c.currentAmmo)});
        // Both sizes are asserted before the loop, because the loop indexes both rings with one
        // counter bounded by the named ring alone.
        ASSERT_EQ(named.AmmoSlots.size(), static_cast<std::size_t>(c.maxSlots));
        ASSERT_EQ(direct.AmmoSlots.size(), named.AmmoSlots.size());
        for (std::size_t i = 0; i < named.AmmoSlots.size(); ++i) {
            EXPECT_EQ(named.AmmoSlots[i]->transform().parent(), &named.transform());
            EXPECT_EQ(named.slot(i)->StartFade, direct.slot(i)->StartFade) << i;
            EXPECT_EQ(named.slot(i)->SlotTransform->localEulerAngles().z,
                      direct.slot(i)->SlotTransform->localEulerAngles().z)
                << i;
        }
    }
}

TEST(RegisteredOperations, EnemyHitByNameAsByTheDirectCall) {
    struct Case {
        const char* what;
        std::function<void(EnemyAI_Alternate&)> direct;
        const char* name;
        std::vector<Argument> args;
        double after;  // seconds run after the call
    };
    const Case cases[] = {
        {"a hit it survives",
         [](EnemyAI_Alternate& e) { e.GetHit(10, false); },
         "GetHit",
         {Argument::of(10), Argument::of(false)},
         0.0},
        {"a fatal hit",
         [](EnemyAI_Alternate& e) { e.GetHit(1000, false); },
         "GetHit",
         {Argument::of(1000), Argument::of(false)},
         0.0},
        {"burning for a while",
         [](EnemyAI_Alternate& e) { e.ContinuousDamage(true, 7, 0.5f, false); },
         "ContinuousDamage",
         {Argument::of(true), Argument::of(7), Argument::of(0.5f), Argument::of(false)},
         1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two arenas keep the runs apart: a hit in one cannot lower the health that the other is
        // compared with. Both are started before the call, and both later run for the same c.after
        // seconds.
        EnemyArena direct, named;
        direct.start();
        named.start();
        const int before = named.g.component<HealthManager>("Thug").health;
        c.direct(direct.thug());
        callByName(named.thug(), c.name, c.args);
        direct.g.seconds(c.after);
        named.g.seconds(c.after);
        const int health = named.g.component<HealthManager>("Thug").health;
        // Equality alone would also hold if neither call did anything, so the named run must first
        // show a loss of health.
        EXPECT_LT(health, before) << "the call had an effect";
        EXPECT_EQ(health, direct.g.component<HealthManager>("Thug").health);
        EXPECT_EQ(named.thug().isDead, direct.thug().isDead);
        EXPECT_EQ(named.thug().playerDetected, direct.thug().playerDetected);
        EXPECT_EQ(named.g.component<Animator>("Thug").getBool("GetHit"),
                  direct.g.component<Animator>("Thug").getBool("GetHit"));
    }
}

}  // namespace
}  // namespace bc::test
