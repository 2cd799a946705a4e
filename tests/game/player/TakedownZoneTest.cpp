/*
 * Moves objects in and out of a player's take-down zone and checks what the zone then targets,
 * offers and shows. Dummies drive currentTarget and the special button, while crates drive
 * currentTarget_Dynamic, the interaction type and the action button. Objects start out of reach
 * and are moved by setting their position and then running frames, because the zone's answer is
 * read after the world has stepped.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "tests/game/player/TakedownLevel.h"

namespace bc::test {
namespace {

const glm::vec3 kInReach{0.f, 0.f, 1.1f};
const glm::vec3 kAway{0.f, 0.f, 20.f};

Button& specialButton(TakedownLevel& level) {
    return *level.zone().Special_button;
}

// The two frames let the world step with the new position before the caller reads the zone;
// checking right after setPosition would see the old state.
void moveTo(TakedownLevel& level, GameObject& o, const glm::vec3& at) {
    o.transform().setPosition(at);
    level.g.frames(2);
}

TEST(TakedownZone, TheLastTargetInIsTheTargetAndItsLeavingLeavesNone) {
    TakedownLevel level;
    GameObject& first = level.dummy();
    GameObject& second =
        level.g.world->instantiate(first, kAway + glm::vec3(5.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    // Starts from false so that the true expected below has to come from the zone.
    specialButton(level).interactable = false;

    moveTo(level, first, kInReach);
    EXPECT_EQ(level.zone().currentTarget.get(), &first);
    EXPECT_TRUE(specialButton(level).interactable);

    moveTo(level, second, kInReach + glm::vec3(0.4f, 0.f, 0.f));
    EXPECT_EQ(level.zone().currentTarget.get(), &second) << "the second replaces the first";

    // The second target leaves while the first still stands at 1.1 m: the zone empties its target
    // and does not fall back to the first.
    moveTo(level, second, kAway);
    EXPECT_FALSE(level.zone().currentTarget);
    EXPECT_FALSE(specialButton(level).interactable) << "though the first is still in reach";

    moveTo(level, first, kAway);
    EXPECT_FALSE(level.zone().currentTarget);
    EXPECT_FALSE(specialButton(level).interactable);
}

// A crate ("D_" in its name) on a body of its own, out of reach, and an action button, hidden.
struct CrateRig {
    explicit CrateRig(TakedownLevel& level) : level(level) {
        crate = &box("D_Crate", {-4.f, 0.25f, 20.f});
        GameObject& b = level.g.world->createObject("ActionButton");
        button = &b.addComponent<Button>();
        b.setActive(false);
        level.zone().Action_button = button;
    }
    // The object is inactive while its position, size and kinematic flag are set, so it enters the
    // world fully configured and already in its place. Activated earlier, it could meet the zone
    // at the origin.
    GameObject& box(const char* name, const glm::vec3& at) {
        GameObject& o = level.g.world->createObject(name);
        o.setActive(false);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        o.addComponent<Rigidbody>().isKinematic = true;
        o.setActive(true);
        return o;
    }
    bool offered() const {
        return level.zone().interactionType == SpecialAttackZoneScript::InteractionType::allowPick;
    }
    TakedownLevel& level;
    GameObject* crate = nullptr;
    Button* button = nullptr;
};

TEST(TakedownZone, ACrateInReachIsOfferedOnlyToFreeStandingHands) {
    struct Case {
        const char* name;
        bool crouching, carrying, offered;
    };
    const Case cases[] = {
        {"standing, hands free", false, false, true},
        {"crouching", true, false, false},
        {"carrying", false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh level for each case keeps a crouch or an offer from leaking into the next one.
        TakedownLevel level;
        CrateRig rig(level);
        if (k.crouching) level.body().Crouch(true);
        level.ps().inDynamicAction = k.carrying;
        moveTo(level, *rig.crate, {0.f, 0.25f, 1.f});
        EXPECT_EQ(rig.offered(), k.offered);
        EXPECT_EQ(rig.button->gameObject().activeSelf(), k.offered);
        EXPECT_EQ(level.zone().currentTarget_Dynamic.get(), k.offered ? rig.crate : nullptr);
        EXPECT_FALSE(level.zone().currentTarget) << "a crate is no take-down target";
    }
}

TEST(TakedownZone, AnOfferIsHeldUntilACrateLeavesAndOnlyCratesAreOffered) {
    TakedownLevel level;
    CrateRig rig(level);
    GameObject& plain = rig.box("Barrel", {4.f, 0.25f, 20.f});
    moveTo(level, plain, {0.3f, 0.25f, 1.f});
    EXPECT_FALSE(rig.offered()) << "no \"D_\", no crate";

    moveTo(level, *rig.crate, {0.f, 0.25f, 1.f});
    // Here "D_" sits in the middle of the name, so this box counts as a crate too and could have
    // taken over the offer.
    GameObject& other = rig.box("Old_D_Box", {0.f, 0.25f, 20.f});
    moveTo(level, other, {-0.3f, 0.25f, 1.f});
    EXPECT_EQ(level.zone().currentTarget_Dynamic.get(), rig.crate) << "the first offer holds";

    moveTo(level, plain, {4.f, 0.25f, 20.f});
    EXPECT_TRUE(rig.offered()) << "what leaves is no crate";
    moveTo(level, *rig.crate, {-4.f, 0.25f, 20.f});
    EXPECT_FALSE(rig.offered());
    EXPECT_FALSE(rig.button->gameObject().activeSelf());
    EXPECT_FALSE(level.zone().currentTarget_Dynamic);
}

}  // namespace
}  // namespace bc::test
