#include "game/core/vHealthItem.h"

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/core/PlayerContact.h"
#include "game/player/PlayerAttackCheck.h"
#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponScript.h"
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

template <class T>
T* entry(const std::vector<Handle<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

std::string need(float price) {
    return "Need " + vHealthItem::priceText(price) + "$ to buy";
}

// The name and length of the player's list that a weapon item sells from.
std::pair<const char*, std::size_t> listOf(const vHealthItem& item, const PlayerScript& p) {
    switch (item.Item_Type) {
        case vHealthItem::ItemType::MeleeWeapon:
            return {"MeleeWeaponMeshes", p.MeleeWeaponMeshes.size()};
        case vHealthItem::ItemType::ThrowWeapon:
            return {"ThrowWeaponPrefabs", p.ThrowWeaponPrefabs.size()};
        default:
            return {"RangedWeaponMeshes", p.RangedWeaponMeshes.size()};
    }
}

// A weapon item named without its kind's fragment, or selling a weapon the player's lists do not hold.
std::optional<std::string> sellsAWeapon(const Component& c) {
    const auto& item = static_cast<const vHealthItem&>(c);
    const char* fragment = item.nameFragment();
    if (!fragment) return std::nullopt;
    if (item.gameObject().name().find(fragment) == std::string::npos)
        return fmt::format("a weapon item whose object's name lacks \"{}\": UseItem sells nothing here",
                           fragment);
    const PlayerScript* player = PlayerContact::levelPlayer(c.gameObject());
    if (!player || item.meleeWeaponOf(*player) || item.slotWeaponOf(*player)) return std::nullopt;
    const auto [list, count] = listOf(item, *player);
    return fmt::format("buyid {} is not a weapon of the player's {} ({} of them): nothing is offered or sold",
                       item.buyid, list, count);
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

void vHealthItem::onStart() {
    if (GameObject* o = world().find("GameManager")) gm = Handle<GameManager>(o->getComponent<GameManager>());
}

// ---- the offer ----

void vHealthItem::onTriggerEnter(Collider& other) {
    GameManager* manager = gm.get();
    if (!manager || !PlayerContact::isCharacter(other)) return;
    show(offerTo(other.gameObject(), manager->cashEarned));
}

void vHealthItem::onTriggerExit(Collider& other) {
    if (!PlayerContact::isCharacter(other)) return;
    if (GameObject* b = buyButton.get()) b->setActive(false);
    if (Text* t = buyText.get()) t->text.clear();
    if (GameManager* manager = gm.get()) manager->currentItem = nullptr;
}

vHealthItem::Offer vHealthItem::offerTo(const GameObject& player, float cash) const {
    const std::string price = priceText(item_cost);
    const bool cannotPay = cash < item_cost;
    switch (Item_Type) {
        case ItemType::Drink_Item: {
            const auto* body = player.getComponent<ThirdPersonController>();
            if (!body) return {};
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
    const PlayerScript* ps = gm ? gm->playerScript() : nullptr;
    return weaponOffer(ps ? ps : player.getComponent<PlayerScript>(), cash);
}

vHealthItem::Offer vHealthItem::weaponOffer(const PlayerScript* player, float cash) const {
    // A weapon the player's lists do not hold is not offered.
    if (!player) return {};
    const std::string buy = "Buy for " + priceText(item_cost) + "$";
    if (Item_Type == ItemType::MeleeWeapon) {
        const PlayerAttackCheck* weapon = meleeWeaponOf(*player);
        if (!weapon) return {};
        if (weapon->isAvailable) return {"Weapon already have", false, false};
        if (cash < item_cost) return {need(item_cost), false, false};
        return {buy, true, true};
    }
    const PlayerWeaponScript* weapon = slotWeaponOf(*player);
    if (!weapon) return {};
    // The full price decides, even for a refill at half of it.
    if (cash < item_cost) return {need(item_cost), false, false};
    if (!weapon->isAvailable) return {buy, true, true};
    if (weapon->roundLeft == weapon->maxRounds) return {"Rounds Full", false, true};
    return {"Refill for " + priceText(item_cost * 0.5f), true, true};
}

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
    invoke("ActivateItemUse", 1.f);
}

void vHealthItem::ActivateItemUse() {
    if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(true);
}

// ---- what is sold ----

PlayerAttackCheck* vHealthItem::meleeWeaponOf(const PlayerScript& player) const {
    return Item_Type == ItemType::MeleeWeapon ? entry(player.MeleeWeaponMeshes, buyid) : nullptr;
}

PlayerWeaponScript* vHealthItem::slotWeaponOf(const PlayerScript& player) const {
    switch (Item_Type) {
        case ItemType::ThrowWeapon:
            return entry(player.ThrowWeaponPrefabs, buyid);
        case ItemType::RangedWeapon:
            return entry(player.RangedWeaponMeshes, buyid);
        default:
            return nullptr;
    }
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

std::string vHealthItem::priceText(float price) {
    return fmt::format("{}", price);
}

}  // namespace bc
