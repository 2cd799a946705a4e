/*
 * Turns a player's entry into a shop point's trigger into an offer on the buy button and text.
 * Entry passes the manager's cash to offerTo, which hands weapons on to weaponOffer, and show puts
 * the result on screen and may make this item the manager's currentItem. Leaving the trigger takes
 * that back, while itemUsed closes the shop point for a second after a sale. The weapon kinds rest
 * on weaponList, which picks the player's list that buyid is looked up in. Without a manager in
 * gm, no entry produces an offer.
 */
#include "game/core/vHealthItem.h"

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/core/PlayerContact.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bc {

namespace {

// The refusal text; a price of 150 gives "Need 150$ to buy".
std::string need(float price) {
    return "Need " + vHealthItem::priceText(price) + "$ to buy";
}

// A weapon item named without its kind's fragment, or selling a weapon the player's lists do not hold.
std::optional<std::string> sellsAWeapon(const Component& c) {
    const auto& item = static_cast<const vHealthItem&>(c);
    // An empty result means the item passes; drinks and lock picks have no fragment and so pass at
    // once.
    const char* fragment = item.nameFragment();
    if (!fragment) return std::nullopt;
    if (item.gameObject().name().find(fragment) == std::string::npos)
        return fmt::format("a weapon item whose object's name lacks \"{}\": UseItem sells nothing here",
                           fragment);
    // With no player in the level there are no lists to compare buyid with, so the item passes
    // unchecked.
    const PlayerView* player = PlayerContact::levelPlayer(c.gameObject());
    if (!player || item.sellsFrom(*player)) return std::nullopt;
    // Safe to dereference because the item has a name fragment, and nameFragment and weaponList
    // answer for the same three kinds. A new weapon kind must be added to both.
    const PlayerView::WeaponList list = *item.weaponList();
    return fmt::format("buyid {} is not a weapon of the player's {} ({} of them): nothing is offered or sold",
                       item.buyid, PlayerView::listName(list), player->weaponCount(list));
}

}  // namespace

void vHealthItem::reflect(TypeRegistry& r) {
    r.enumeration<ItemType>("vHealthItem.ItemType", {{"Drink_Item", int(ItemType::Drink_Item)},
                                                     {"LockPick", int(ItemType::LockPick)},
                                                     {"MeleeWeapon", int(ItemType::MeleeWeapon)},
                                                     {"ThrowWeapon", int(ItemType::ThrowWeapon)},
                                                     {"RangedWeapon", int(ItemType::RangedWeapon)}});
    r.add<vHealthItem>()
        .field<&vHealthItem::value>("value")
        .field<&vHealthItem::Item_Type>("Item_Type")
        .field<&vHealthItem::item_cost>("item_cost")
        .field<&vHealthItem::hud>("hud")
        .field<&vHealthItem::buyButton>("buyButton")
        .expected()
        .field<&vHealthItem::buyText>("buyText")
        .expected()
        .field<&vHealthItem::buyid>("buyid")
        .field<&vHealthItem::gm>("gm")
        .field<&vHealthItem::ThisBought>("ThisBought")
        .field<&vHealthItem::NoOfBought>("NoOfBought")
        .field<&vHealthItem::noOfBought>("noOfBought")
        .op<&vHealthItem::ActivateItemUse>("ActivateItemUse")
        .sceneCheck(sellsAWeapon);
}

// A manager found in the world replaces the one set in the scene; if none is found, the scene's
// reference stays.
void vHealthItem::onStart() {
    if (GameManager* manager = GameManager::find(world())) gm = manager;
}

// ---- the offer ----

void vHealthItem::onTriggerEnter(Collider& other) {
    GameManager* manager = gm.get();
    if (!manager || !PlayerContact::isCharacter(other)) return;
    show(offerTo(other.gameObject(), manager->cashEarned));
}

// The button's interactable flag is left as it was, since show sets it again on the next entry.
void vHealthItem::onTriggerExit(Collider& other) {
    if (!PlayerContact::isCharacter(other)) return;
    if (GameObject* b = buyButton.get()) b->setActive(false);
    if (Text* t = buyText.get()) t->text.clear();
    if (GameManager* manager = gm.get()) manager->currentItem = nullptr;
}

vHealthItem::Offer vHealthItem::offerTo(const GameObject& player, float cash) const {
    const std::string price = priceText(item_cost);
    // Cash equal to the price is enough: 150 buys an item that costs 150.
    const bool cannotPay = cash < item_cost;
    switch (Item_Type) {
        case ItemType::Drink_Item: {
            const auto* body = player.getComponent<ThirdPersonController>();
            if (!body) return {};
            // Tested before the cash, so a player at full health who is also short of money reads
            // about the health.
            if (body->currentHealth == body->maxHealth) return {"Health is full !", false, false};
            if (cannotPay) return {need(item_cost), false, false};
            return {"Buy Drink for " + price + "$", true, true};
        }
        case ItemType::LockPick:
            if (cannotPay) return {need(item_cost), false, false};
            return {"Buy LockPick for " + price + "$", true, true};
        default:
            break;
    }
    // The manager's player view comes first; the object that walked in is asked only when the
    // manager gives none.
    const PlayerView* view = gm ? gm->playerComponent<PlayerView>() : nullptr;
    return weaponOffer(view ? view : player.getComponent<PlayerView>(), cash);
}

vHealthItem::Offer vHealthItem::weaponOffer(const PlayerView* player, float cash) const {
    // A weapon the player's lists do not hold is not offered.
    if (!player || !sellsFrom(*player)) return {};
    // sellsFrom has just succeeded, so weaponList holds a value here.
    const PlayerView::WeaponList list = *weaponList();
    const bool owned = player->ownsWeapon(list, buyid);
    const std::string buy = "Buy for " + priceText(item_cost) + "$";
    if (list == PlayerView::WeaponList::Melee) {
        // An owned melee weapon is refused whatever the cash, as this branch has no refill.
        if (owned) return {"Weapon already have", false, false};
        if (cash < item_cost) return {need(item_cost), false, false};
        return {buy, true, true};
    }
    // The full price decides, even for a refill at half of it.
    if (cash < item_cost) return {need(item_cost), false, false};
    if (!owned) return {buy, true, true};
    // Full rounds block the button, yet the item still becomes the manager's current one, unlike
    // the other refusals.
    if (player->roundsFull(list, buyid)) return {"Rounds Full", false, true};
    // With item_cost 75 the text reads "Refill for 37.5", but a player holding 50 has already been
    // turned away above.
    return {"Refill for " + priceText(item_cost * 0.5f), true, true};
}

// The button object is activated even for an empty offer, which leaves it unpressable with no
// text. An offer that isn't current leaves the manager's currentItem untouched.
void vHealthItem::show(const Offer& offer) {
    if (GameObject* b = buyButton.get()) {
        b->setActive(true);
        if (auto* button = b->getComponent<Button>()) button->interactable = offer.pressable;
    }
    if (Text* t = buyText.get()) t->text = offer.text;
    if (offer.current)
        if (GameManager* manager = gm.get()) manager->currentItem = this;
}

// ---- a purchase ----

void vHealthItem::itemUsed() {
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(false);
    if (GameObject* b = buyButton.get()) b->setActive(false);
    if (Text* t = buyText.get()) t->text.clear();
    // The call goes by name, so the string must match the op registered in reflect.
    invoke("ActivateItemUse", 1.f);
}

void vHealthItem::ActivateItemUse() {
    if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(true);
}

// ---- what is sold ----

std::optional<PlayerView::WeaponList> vHealthItem::weaponList() const {
    switch (Item_Type) {
        case ItemType::MeleeWeapon:
            return PlayerView::WeaponList::Melee;
        case ItemType::ThrowWeapon:
            return PlayerView::WeaponList::Throwable;
        case ItemType::RangedWeapon:
            return PlayerView::WeaponList::Ranged;
        default:
            return std::nullopt;
    }
}

// The list is tested first, so drinks and lock picks give false without the player being asked.
bool vHealthItem::sellsFrom(const PlayerView& player) const {
    const auto list = weaponList();
    return list && player.hasWeapon(*list, buyid);
}

const char* vHealthItem::nameFragment() const {
    switch (Item_Type) {
        case ItemType::MeleeWeapon:
            return "melee";
        case ItemType::ThrowWeapon:
            return "throwable";
        case ItemType::RangedWeapon:
            return "ranged";
        default:
            return nullptr;
    }
}

// The shortest digits that give the same float back, with no padding to two decimals.
std::string vHealthItem::priceText(float price) {
    return fmt::format("{}", price);
}

}  // namespace bc
