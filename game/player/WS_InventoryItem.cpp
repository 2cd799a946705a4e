/*
 * Holds what one inventory button stands for and passes a press on to the weapon button manager.
 * InitializeItemButton stores the index, kinds and icon, and OnItemButtonPressed later hands the
 * index and kinds to the manager.
 */
#include "game/player/WS_InventoryItem.h"
#include "game/core/GameManager.h"

#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bc {

void WS_InventoryItem::reflect(TypeRegistry& r) {
    r.enumeration<HandToHandType>("WS_InventoryItem.HandToHandType",
                                  {{"None", 0}, {"HH_MeleeRanged", 1}, {"HH_Throwable", 2}});
    r.add<WS_InventoryItem>()
        .field<&WS_InventoryItem::HH_Type>("HH_Type")
        .field<&WS_InventoryItem::W_Type>("W_Type")
        .field<&WS_InventoryItem::Item_ID>("Item_ID")
        .field<&WS_InventoryItem::Item_Icon>("Item_Icon")
        .field<&WS_InventoryItem::PWBM>("PWBM")
        .field<&WS_InventoryItem::PWO>("PWO")
        .op<&WS_InventoryItem::OnItemButtonPressed>("OnItemButtonPressed");
}

void WS_InventoryItem::onStart() {
    PWBM = PlayerWeaponButtonManager::PWBM_Instance;
}

// Has to run before the first press: until then the button stands for index 0, hand-to-hand, with
// no panel.
void WS_InventoryItem::InitializeItemButton(int _ID, const AssetRef& _Icon,
                                            PlayerWeaponObject::WeaponType _WType, HandToHandType _HHType,
                                            PlayerWeaponObject* _pwo) {
    Item_ID = _ID;
    // A button without an icon image still works.
    if (Image* icon = Item_Icon.get()) icon->sprite = _Icon;
    PWO = Handle<PlayerWeaponObject>(_pwo);
    HH_Type = _HHType;
    W_Type = _WType;
}

void WS_InventoryItem::OnItemButtonPressed() {
    // Pressed for the player before its first frame (the one-shot hand selection): the instance is the
    // same one it would take then.
    if (!PWBM) PWBM = PlayerWeaponButtonManager::PWBM_Instance;
    PlayerWeaponButtonManager* ui = PWBM.get();
    // With no manager the press is dropped.
    if (!ui) return;
    // The weapon is selected first, then the mark is moved to this button's rectangle.
    ui->OnInventoryItemPressed(Item_ID, W_Type, HH_Type);
    ui->SetSelectionUI(W_Type, HH_Type, gameObject().getComponent<RectTransform>(), true);
}

}  // namespace bc
