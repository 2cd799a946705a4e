#include "game/core/vHealthItem.h"

#include "game/core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

namespace bc {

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
        .field<&vHealthItem::buyText>("buyText")
        .field<&vHealthItem::buyid>("buyid")
        .field<&vHealthItem::ThisBought>("ThisBought")
        .field<&vHealthItem::NoOfBought>("NoOfBought")
        .field<&vHealthItem::noOfBought>("noOfBought")
        .op<&vHealthItem::ActivateItemUse>("ActivateItemUse");
}

void vHealthItem::onStart() {
    if (GameManager* manager = GameManager::find(world())) gm = manager;
}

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

}  // namespace bc
