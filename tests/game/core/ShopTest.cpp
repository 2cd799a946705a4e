/*
 * Plays the shop through a level fixture: a stand makes an offer when the player's capsule enters
 * its trigger, the offer becomes the manager's currentItem, and UseItem sells that item, takes the
 * cash and puts the stand out of use for a second. The Shop struct wraps this path as enter, buy
 * and leave and reaches the player's weapons, so the tests can stage ownership, rounds, health and
 * cash first. Offers come before sales, since UseItem works on currentItem. The last test checks
 * the messages the scene check gives for badly set up stands and pickups.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/PickUpItem.h"
#include "game/core/UIController.h"
#include "game/core/vHealthItem.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponScript.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/data/SceneFaults.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/GameWorld.h"

namespace bc::test {
namespace {

using Kind = vHealthItem::ItemType;

// The shop fixture: a stand of each kind, the player with a melee, a throwable and a gun slot weapon.
struct Shop {
    // One frame runs before ResumeGame so that the level has started when it is resumed; the
    // stands' one-second wait is in game time, which must be running to pass.
    Shop() {
        g.load(GameWorld::fixture("ShopLevel.json"));
        g.frames(1);
        g.component<UIController>("UIController").ResumeGame();
    }
    GameManager& gm() { return g.component<GameManager>("GameManager"); }
    ThirdPersonController& body() { return g.component<ThirdPersonController>("Player"); }
    Collider& capsule() { return *g.object("Player").getComponent<CapsuleCollider>(); }
    PlayerAttackCheck& bat() { return g.component<PlayerAttackCheck>("Player/SlotBat"); }
    PlayerWeaponScript& grenades() { return g.component<PlayerWeaponScript>("Player/SlotGrenades"); }
    PlayerWeaponScript& gun() { return g.component<PlayerWeaponScript>("Player/SlotPistol"); }
    // The three weapon stands carry their kind in the object name, and that name is part of the
    // data under test: a weapon stand renamed without it sells nothing.
    static const char* standOf(Kind k) {
        switch (k) {
            case Kind::Drink_Item:
                return "DrinkStand";
            case Kind::LockPick:
                return "LockPickStand";
            case Kind::MeleeWeapon:
                return "MeleeStand (melee)";
            case Kind::ThrowWeapon:
                return "ThrowableStand (throwable)";
            case Kind::RangedWeapon:
                return "GunStand (ranged)";
        }
        return "";
    }
    vHealthItem& stand(Kind k) { return g.component<vHealthItem>(standOf(k)); }
    GameObject& button(Kind k) { return *stand(k).buyButton; }
    bool pressable(Kind k) {
        return button(k).activeInHierarchy() && button(k).getComponent<Button>()->isInteractable();
    }
    std::string text(Kind k) { return stand(k).buyText->text; }
    bool colliderOn(Kind k) { return stand(k).gameObject().getComponent<Collider>()->enabled(); }
    // The player at a stand, as a trigger report.
    void enter(Kind k) { stand(k).onTriggerEnter(capsule()); }
    void leave(Kind k) { stand(k).onTriggerExit(capsule()); }
    // The player's slot weapon of a weapon stand's kind: owned, and with rounds full or half.
    void own(Kind k, bool owned, bool full = true) {
        if (k == Kind::MeleeWeapon) bat().isAvailable = owned;
        PlayerWeaponScript* w = k == Kind::ThrowWeapon    ? &grenades()
                                : k == Kind::RangedWeapon ? &gun()
                                                          : nullptr;
        // Drinks, lock picks and melee weapons have no rounds to set, so they stop here; for the
        // first two own() changes nothing at all.
        if (!w) return;
        w->isAvailable = owned;
        w->roundLeft = full ? w->maxRounds : w->maxRounds / 2;
    }
    bool owned(Kind k) {
        return k == Kind::MeleeWeapon   ? bat().isAvailable
               : k == Kind::ThrowWeapon ? grenades().isAvailable
                                        : gun().isAvailable;
    }
    int rounds(Kind k) { return k == Kind::ThrowWeapon ? grenades().roundLeft : gun().roundLeft; }
    // Entering comes first because UseItem acts on the manager's currentItem, which the stand sets
    // as it makes its offer. The player does not leave, so a second buy at the same stand simply
    // enters again.
    void buy(Kind k) {
        enter(k);
        gm().UseItem();
    }

    GameWorld g;
};

TEST(Shop, OfferByKindOwnershipRoundsCashPriceAndHealth) {
    // The price here is the full one; current says whether the stand ends up as the manager's
    // currentItem, which is asked apart from pressable because a weapon with full rounds is
    // current but not pressable.
    struct Case {
        Kind kind;
        bool owned, full;
        float cash, price;
        bool healthFull;
        const char* text;
        bool pressable, current;
    };
    // Affording is judged by the full price even for a refill: a gun at 150 with 120 cash gives
    // "Need 150$ to buy", though the refill would cost 75. That answer also wins over "Rounds
    // Full". Cash equal to the price is enough, so 150 buys and 149 does not. Halves are shown
    // with their decimals, as 75 / 2 gives 37.5, while whole amounts have none.
    const Case cases[] = {
        {Kind::Drink_Item, false, false, 500, 50, true, "Health is full !", false, false},
        {Kind::Drink_Item, false, false, 20, 50, false, "Need 50$ to buy", false, false},
        {Kind::Drink_Item, false, false, 500, 50, false, "Buy Drink for 50$", true, true},
        {Kind::Drink_Item, false, false, 500, 37.5f, false, "Buy Drink for 37.5$", true, true},
        {Kind::LockPick, false, false, 30, 40, true, "Need 40$ to buy", false, false},
        {Kind::LockPick, false, false, 40, 40, true, "Buy LockPick for 40$", true, true},
        {Kind::MeleeWeapon, true, false, 500, 200, true, "Weapon already have", false, false},
        {Kind::MeleeWeapon, false, false, 100, 200, true, "Need 200$ to buy", false, false},
        {Kind::MeleeWeapon, false, false, 500, 200, true, "Buy for 200$", true, true},
        {Kind::ThrowWeapon, false, false, 500, 120, true, "Buy for 120$", true, true},
        {Kind::ThrowWeapon, true, true, 500, 120, true, "Rounds Full", false, true},
        {Kind::ThrowWeapon, true, false, 500, 120, true, "Refill for 60", true, true},
        {Kind::RangedWeapon, true, false, 120, 150, true, "Need 150$ to buy", false, false},
        {Kind::RangedWeapon, true, true, 120, 150, true, "Need 150$ to buy", false, false},
        {Kind::RangedWeapon, true, false, 200, 150, true, "Refill for 75", true, true},
        {Kind::RangedWeapon, true, false, 200, 75, true, "Refill for 37.5", true, true},
        {Kind::RangedWeapon, false, false, 149, 150, true, "Need 150$ to buy", false, false},
        {Kind::RangedWeapon, false, false, 150, 150, true, "Buy for 150$", true, true},
    };
    Shop s;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Shop::standOf(c.kind) << " at " << c.cash << " cash: " << c.text);
        // The cases share one Shop, so what an earlier one left is cleared or overwritten; a
        // currentItem kept from the case before would be mistaken for this offer.
        s.gm().currentItem = nullptr;
        s.gm().cashEarned = c.cash;
        s.stand(c.kind).item_cost = c.price;
        s.body().currentHealth = c.healthFull ? s.body().maxHealth : s.body().maxHealth - 10.f;
        s.own(c.kind, c.owned, c.full);
        s.enter(c.kind);
        EXPECT_EQ(s.text(c.kind), c.text);
        EXPECT_TRUE(s.button(c.kind).activeSelf()) << "the button shows whatever the offer";
        EXPECT_EQ(s.pressable(c.kind), c.pressable);
        EXPECT_EQ(s.gm().currentItem.get(), c.current ? &s.stand(c.kind) : nullptr);
    }
}

TEST(Shop, OnlyThePlayerIsOfferedAndLeavingTakesTheOfferAway) {
    Shop s;
    // The player's take-down zone is tagged "Player" too, yet it is not the character.
    Collider& box = *s.g.object("Player/InteractionZone").getComponent<Collider>();
    s.stand(Kind::LockPick).onTriggerEnter(box);
    EXPECT_FALSE(s.button(Kind::LockPick).activeSelf());
    EXPECT_EQ(s.text(Kind::LockPick), "");
    s.enter(Kind::LockPick);
    ASSERT_TRUE(s.pressable(Kind::LockPick));
    s.stand(Kind::LockPick).onTriggerExit(box);
    EXPECT_TRUE(s.pressable(Kind::LockPick)) << "the zone leaving changes nothing";
    s.leave(Kind::LockPick);
    EXPECT_FALSE(s.button(Kind::LockPick).activeSelf());
    EXPECT_EQ(s.text(Kind::LockPick), "");
    EXPECT_FALSE(s.gm().currentItem);
    // A stale press after leaving buys nothing.
    s.gm().UseItem();
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 500.f);
    EXPECT_EQ(s.gm().lockpickCount, 0);
    EXPECT_TRUE(s.colliderOn(Kind::LockPick));
}

// What every purchase does to the stand: its button and text go, its collider is off for 1 s of game time.
void expectUsedThenBack(Shop& s, Kind k) {
    EXPECT_FALSE(s.button(k).activeSelf());
    EXPECT_EQ(s.text(k), "");
    EXPECT_FALSE(s.colliderOn(k));
    // The two waits bracket the second: after 0.9 s the collider must still be off, and after 1.1
    // s it must be on. That time stays spent, so a caller can use the stand again straight after.
    s.g.seconds(0.9);
    EXPECT_FALSE(s.colliderOn(k));
    s.g.seconds(0.2);
    EXPECT_TRUE(s.colliderOn(k)) << "ActivateItemUse 1 s after the purchase";
}

// An event list that calls an operation of the level manager: what it counts tells how often it ran.
EventList managerCall(GameManager& gm, const char* operation, Argument argument = {}) {
    EventAction a;
    a.target = Handle<GameObject>(&gm.gameObject());
    a.component = &GameManager::staticType();
    a.operation = operation;
    a.op = GameManager::staticType().findOperation(operation);
    a.argument = std::move(argument);
    EventList list;
    list.actions.push_back(std::move(a));
    return list;
}

TEST(Shop, ADrinkHealsShowsTheNewHealthOnItsOwnDisplayAndCountsTowardItsEvent) {
    Shop s;
    vHealthItem& drink = s.stand(Kind::Drink_Item);
    GameObject& display = s.g.world->createObject("Display");
    Image& fill = display.addComponent<Image>();
    drink.hud = Handle<GameObject>(&display);
    // Two members differ by the case of one letter: noOfBought is the count to reach, NoOfBought
    // the list run when it is reached. With 2, the first drink leaves the kill count at 0 and the
    // second makes it 1.
    drink.noOfBought = 2;
    Image& hudBar = *s.g.component<UIController>("UIController").healthbar;
    hudBar.setFillAmount(1.f);
    // Every drink adds a lock pick, the level's second also counts a kill.
    drink.ThisBought = managerCall(s.gm(), "AddLockPick", Argument::of(1));
    drink.NoOfBought = managerCall(s.gm(), "EnemyKilled");
    const int& bought = s.gm().lockpickCount;
    const int& reached = s.gm().enemiesDefeated;
    s.body().currentHealth = 50.f;
    s.buy(Kind::Drink_Item);
    // The drink gives 30: 50 becomes 80, which fills the display to 80 / 100 = 0.8. Further down,
    // 95 becomes 125, past the full health of 100.
    EXPECT_FLOAT_EQ(s.body().currentHealth, 80.f);
    EXPECT_FLOAT_EQ(fill.fill(), 0.8f);
    EXPECT_FLOAT_EQ(hudBar.fill(), 1.f) << "the item's own display, not the HUD's bar";
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 450.f);
    EXPECT_EQ(s.gm().HealthConsumed, 1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(reached, 0);
    expectUsedThenBack(s, Kind::Drink_Item);
    s.body().currentHealth = 95.f;
    s.buy(Kind::Drink_Item);
    EXPECT_FLOAT_EQ(s.body().currentHealth, 125.f) << "no upper clamp";
    EXPECT_EQ(bought, 2);
    EXPECT_EQ(reached, 1) << "the second drink of the level";
    // At full health (the offer is not pressable) a press does nothing.
    s.body().currentHealth = 100.f;
    // currentItem is set by hand, as no entry has offered the drink at this health, so the sale
    // itself must refuse. Cash stays at 400, which is 500 less two drinks at 50.
    s.gm().currentItem = Handle<vHealthItem>(&drink);
    s.gm().UseItem();
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 400.f);
    EXPECT_EQ(bought, 2);
}

TEST(Shop, LockPicksAddTheValueTruncatedAtTheFullPrice) {
    Shop s;
    s.stand(Kind::LockPick).value = 3.7f;
    s.buy(Kind::LockPick);
    // The 3.7 becomes 3, not 4, and the price taken does not follow the value: 500 - 40 = 460.
    EXPECT_EQ(s.gm().lockpickCount, 3);
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 460.f);
    EXPECT_EQ(s.g.component<UIController>("UIController").lockPick_Count_UI->text, "3");
    expectUsedThenBack(s, Kind::LockPick);
}

TEST(Shop, AMeleeWeaponIsMarkedOwnedAtTheFullPrice) {
    Shop s;
    s.own(Kind::MeleeWeapon, false);
    s.buy(Kind::MeleeWeapon);
    EXPECT_TRUE(s.bat().isAvailable);
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 300.f);
    expectUsedThenBack(s, Kind::MeleeWeapon);
    s.enter(Kind::MeleeWeapon);
    EXPECT_EQ(s.text(Kind::MeleeWeapon), "Weapon already have");
}

// Throwables and guns: bought at the full price and filled, or refilled at half the price.
void expectBoughtThenRefilled(Kind k, PlayerWeaponScript& (Shop::*weapon)(), float price) {
    Shop s;
    // The weapon comes as a pointer to a Shop accessor, since the Shop it is called on is made
    // inside. At 120 the cash goes 500, 380, then 320; at 150 it goes 500, 350, then 275, because
    // the refill costs 60 or 75.
    PlayerWeaponScript& w = (s.*weapon)();
    s.stand(k).item_cost = price;
    s.own(k, false, false);
    w.roundLeft = 0;
    s.buy(k);
    EXPECT_TRUE(w.isAvailable);
    EXPECT_EQ(w.roundLeft, w.maxRounds);
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 500.f - price);
    expectUsedThenBack(s, k);
    s.enter(k);
    EXPECT_EQ(s.text(k), "Rounds Full");
    // The player has not left, yet changing the rounds is enough: buy enters again, and the offer
    // is made anew from the one round left.
    w.roundLeft = 1;
    s.buy(k);
    EXPECT_EQ(w.roundLeft, w.maxRounds);
    EXPECT_FLOAT_EQ(s.gm().cashEarned, 500.f - 1.5f * price) << "a refill at half the price";
}

TEST(Shop, AThrowableIsBoughtFilledAndRefilledAtHalfThePrice) {
    expectBoughtThenRefilled(Kind::ThrowWeapon, &Shop::grenades, 120.f);
}

TEST(Shop, AGunIsBoughtFilledAndRefilledAtHalfThePrice) {
    expectBoughtThenRefilled(Kind::RangedWeapon, &Shop::gun, 150.f);
}

TEST(Shop, AWeaponStandNotNamedForItsKindSellsNothing) {
    for (Kind k : {Kind::MeleeWeapon, Kind::ThrowWeapon, Kind::RangedWeapon}) {
        SCOPED_TRACE(Shop::standOf(k));
        Shop s;
        s.own(k, false, false);
        vHealthItem& stand = s.stand(k);
        const int rounds = s.rounds(k);
        stand.gameObject().setName("Weapon Stand");
        // The stand is entered through the reference taken before the rename; enter(k) would look
        // it up by the old name, which the object no longer has.
        stand.onTriggerEnter(s.capsule());
        s.gm().UseItem();
        EXPECT_FLOAT_EQ(s.gm().cashEarned, 500.f);
        EXPECT_FALSE(s.owned(k));
        EXPECT_EQ(s.rounds(k), rounds);
        EXPECT_FALSE(stand.gameObject().getComponent<Collider>()->enabled()) << "the used steps still run";
    }
}

TEST(Shop, AWeaponOutsideThePlayersListsIsNeitherOfferedNorSold) {
    Shop s;
    for (Kind k : {Kind::MeleeWeapon, Kind::ThrowWeapon, Kind::RangedWeapon})
        for (int id : {-1, 1, 7}) {
            SCOPED_TRACE(testing::Message() << Shop::standOf(k) << " buyid " << id);
            s.gm().currentItem = nullptr;
            s.own(k, false, false);
            // buyid is an index into the player's weapon list of that kind. The gun's list has one
            // entry, so 1 is the first value past its end, -1 lies before its start and 7 is far
            // outside.
            s.stand(k).buyid = id;
            s.enter(k);
            EXPECT_FALSE(s.pressable(k));
            EXPECT_EQ(s.text(k), "");
            EXPECT_FALSE(s.gm().currentItem);
            s.gm().currentItem = Handle<vHealthItem>(&s.stand(k));  // a press it could not have had
            const int rounds = s.rounds(k);
            s.gm().UseItem();
            EXPECT_FLOAT_EQ(s.gm().cashEarned, 500.f);
            EXPECT_FALSE(s.owned(k));
            EXPECT_EQ(s.rounds(k), rounds);
            s.g.seconds(1.1);  // the stand back for the next case
        }
}

TEST(Shop, TheSceneCheckNamesWeaponsOutsideThePlayersListsAndStandsNamedForNoKind) {
    Shop s;
    // Each call scans the world again, so the list taken after the edits below shows them while
    // the first two calls see the untouched fixture.
    auto faults = [&] { return SceneFaults::in(*s.g.world); };
    auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(has(faults(), "vHealthItem")) << "the fixture's stands sell what the player's lists hold";
    EXPECT_FALSE(has(faults(), "PickUpItem"));
    s.stand(Kind::RangedWeapon).buyid = 1;
    s.stand(Kind::ThrowWeapon).buyid = -2;
    s.stand(Kind::MeleeWeapon).gameObject().setName("Blade rack");
    // The pickup already has one entry, so the new one is W_APU[1]. Its id of 6 is one past the
    // end of six weapons, whose indexes run from 0 to 5.
    s.g.component<PickUpItem>("AmmoPickup").W_APU.push_back({6, 10});
    const std::vector<std::string> lines = faults();
    for (const char* want :
         {"GunStand (ranged): vHealthItem: buyid 1 is not a weapon of the player's RangedWeaponMeshes (1 of "
          "them)",
          "ThrowableStand (throwable): vHealthItem: buyid -2 is not a weapon of the player's "
          "ThrowWeaponPrefabs",
          "Blade rack: vHealthItem: a weapon item whose object's name lacks \"melee\"",
          "AmmoPickup: PickUpItem: W_APU[1].WA_ID 6 is outside the player's PlayerWeapons (6 of them)"})
        EXPECT_TRUE(has(lines, want)) << want;
}

}  // namespace
}  // namespace bc::test
