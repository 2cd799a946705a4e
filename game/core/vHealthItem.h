#pragma once
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameManager;
class GameObject;
class Text;
class TypeRegistry;

// A shop point: a trigger volume selling one item for cash through its world-space buy button, which
// runs GameManager.UseItem. The level manager carries out the purchase; this holds the offer's values.
class vHealthItem : public Behaviour {
    BC_COMPONENT(vHealthItem, Behaviour)
  public:
    enum class ItemType : int {
        Drink_Item = 0,
        LockPick = 1,
        MeleeWeapon = 2,
        ThrowWeapon = 3,
        RangedWeapon = 4
    };

    float value = 0.f;
    ItemType Item_Type = ItemType::Drink_Item;
    float item_cost = 0.f;
    Handle<GameObject> hud;
    Handle<GameObject> buyButton;
    Handle<Text> buyText;
    int buyid = 0;
    Handle<GameManager> gm;
    EventList ThisBought;
    EventList NoOfBought;
    int noOfBought = 0;

    void onStart() override;

    // After a purchase: sound, collider off, button hidden, text emptied, and the collider back 1 s later
    // so that a player still standing there is offered the item afresh.
    void itemUsed();
    void ActivateItemUse();

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
