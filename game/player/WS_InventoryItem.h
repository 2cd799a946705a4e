#pragma once

#include "game/player/HandToHandType.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class Image;
class PlayerWeaponButtonManager;
class TypeRegistry;

// One button of a weapon inventory panel: the weapon it stands for (its index in the player's list, its
// kind, and for bare hands the panel it sits in) and its icon. A press selects the weapon and moves the
// panel's selection mark to the button.
class WS_InventoryItem : public Behaviour {
    BC_COMPONENT(WS_InventoryItem, Behaviour)
  public:
    // Which panel a bare-hands entry belongs to.
    using HandToHandType = bc::HandToHandType;

    HandToHandType HH_Type = HandToHandType::None;
    PlayerWeaponObject::WeaponType W_Type = PlayerWeaponObject::WeaponType::HandToHand;
    int Item_ID = 0;
    Handle<Image> Item_Icon;
    Handle<PlayerWeaponButtonManager> PWBM;
    Handle<PlayerWeaponObject> PWO;

    void onStart() override;

    void InitializeItemButton(int _ID, const AssetRef& _Icon, PlayerWeaponObject::WeaponType _WType,
                              HandToHandType _HHType, PlayerWeaponObject* _pwo);
    void OnItemButtonPressed();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
