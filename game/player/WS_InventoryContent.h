#pragma once
#include <vector>

#include "game/player/HandToHandType.h"
#include "game/player/PlayerWeaponObject.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameObject;
class PlayerWeaponButtonManager;
class TypeRegistry;
class WS_InventoryItem;

// The content area of one inventory panel: its item buttons in creation order, laid out in a row from
// the left. Buttons that are hidden leave no gap.
class WS_InventoryContent : public Behaviour {
    BC_COMPONENT(WS_InventoryContent, Behaviour)
  public:
    Handle<PlayerWeaponButtonManager> PWBM;
    std::vector<Handle<WS_InventoryItem>> ItemButtons;
    // The row: the first shown button's centre this far right of the area's left edge, the next ones
    // this far apart (canvas units, along each button's local x).
    float ItemStart = 50.f;
    float ItemSpacing = 100.f;

    void onStart() override;

    // A copy of the button template under the content area, set up for the weapon and linked back to it;
    // null when the template is missing or has no WS_InventoryItem.
    WS_InventoryItem* AddItemButton(int _ID, const AssetRef& _Icon, PlayerWeaponObject::WeaponType _WType,
                                    const GameObject* _ButtonPrefab, HandToHandType _HHType,
                                    PlayerWeaponObject* _pwo);
    // Places the shown buttons in a row, in list order.
    void LayOutItems();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
