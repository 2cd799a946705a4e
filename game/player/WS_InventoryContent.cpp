/*
 * Builds one panel's row of item buttons and links each to its weapon. Adding a button copies the
 * template under this object, hands the copy its weapon data, stores a handle to it on the weapon,
 * then lays out the row again. The layout works from the current list and each button's own active
 * flag, so it can be repeated after buttons are shown or hidden.
 */
#include "game/player/WS_InventoryContent.h"
#include "game/core/GameManager.h"

#include "game/player/PlayerScript.h"
#include "game/player/PlayerWeaponButtonManager.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void WS_InventoryContent::reflect(TypeRegistry& r) {
    r.add<WS_InventoryContent>()
        .field<&WS_InventoryContent::PWBM>("PWBM")
        .field<&WS_InventoryContent::ItemButtons>("ItemButtons")
        .field<&WS_InventoryContent::ItemStart>("ItemStart")
        .field<&WS_InventoryContent::ItemSpacing>("ItemSpacing")
        .op<&WS_InventoryContent::LayOutItems>("LayOutItems");
}

void WS_InventoryContent::onStart() {
    PWBM = PlayerWeaponButtonManager::PWBM_Instance;
}

WS_InventoryItem* WS_InventoryContent::AddItemButton(int _ID, const AssetRef& _Icon,
                                                     PlayerWeaponObject::WeaponType _WType,
                                                     const GameObject* _ButtonPrefab, HandToHandType _HHType,
                                                     PlayerWeaponObject* _pwo) {
    // A template that holds this panel would be copied into itself.
    if (!_ButtonPrefab || transform().isChildOf(_ButtonPrefab->transform())) return nullptr;
    GameObject& copy = world().instantiate(*_ButtonPrefab, &transform());
    copy.transform().setLocalScale(glm::vec3(1.f));
    // The template may be a hidden prototype in the HUD; a button is shown until the refresh says.
    copy.setActive(true);
    // Named after its weapon, so designers, scenarios and the inspector can tell the buttons apart.
    if (_pwo) copy.setName("Item " + _pwo->gameObject().name());
    // The component is looked up on the copy, before anything else refers to it, so a template
    // without one leaves neither a list entry nor a link on the weapon.
    WS_InventoryItem* item = copy.getComponent<WS_InventoryItem>();
    if (!item) {
        world().destroy(copy);
        return nullptr;
    }
    ItemButtons.emplace_back(item);
    item->InitializeItemButton(_ID, _Icon, _WType, _HHType, _pwo);
    // A HandToHand weapon has two separate links, one for a throwable button and one for a
    // melee-ranged button, so adding the second does not overwrite the first. With another _HHType
    // the button exists but the weapon gets no link to it.
    if (_pwo) {
        if (_pwo->W_Type != PlayerWeaponObject::WeaponType::HandToHand)
            _pwo->W_MRT_InventoryButton = Handle<WS_InventoryItem>(item);
        else if (_HHType == HandToHandType::HH_Throwable)
            _pwo->W_HH_T_InventoryButton = Handle<WS_InventoryItem>(item);
        else if (_HHType == HandToHandType::HH_MeleeRanged)
            _pwo->W_HH_MR_InventoryButton = Handle<WS_InventoryItem>(item);
    }
    LayOutItems();
    return item;
}

// x advances only after a button is placed. With the defaults 50 and 100 and the second of three
// buttons hidden, the first goes to 50 and the third to 150. Dead handles stay in the list and are
// passed over.
void WS_InventoryContent::LayOutItems() {
    float x = ItemStart;
    for (const Handle<WS_InventoryItem>& h : ItemButtons) {
        WS_InventoryItem* item = h.get();
        if (!item || !item->gameObject().activeSelf()) continue;
        Transform& t = item->transform();
        glm::vec3 p = t.localPosition();
        p.x = x;
        t.setLocalPosition(p);
        x += ItemSpacing;
    }
}

}  // namespace bc
