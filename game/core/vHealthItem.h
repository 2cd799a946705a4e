#pragma once
#include <optional>
#include <string>

#include "game/core/PlayerView.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

class GameManager;
class GameObject;
class Text;
class TypeRegistry;

// A shop point: a trigger volume selling one item for cash through its world-space buy button, which
// runs GameManager.UseItem. While the player stands inside, the buy text states the offer or why it cannot
// be taken, and the button is pressable only when the purchase is allowed; the level manager carries the
// purchase out. The offer is worked out afresh on every entry: ownership, rounds, health and cash live
// with the player and the level manager.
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

    // What the shop point offers a player: the text, whether the button takes presses, and whether the
    // item becomes the level manager's current one.
    struct Offer {
        std::string text;
        bool pressable = false;
        bool current = false;
    };

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The offer to the player object that walked in, with the level manager's cash.
    Offer offerTo(const GameObject& player, float cash) const;

    // After a purchase: sound, collider off, button hidden, text emptied, and the collider back 1 s later
    // so that a player still standing there is offered the item afresh.
    void itemUsed();
    void ActivateItemUse();

    // The player's list this item sells from (entry `buyid`): melee, throwable or ranged; none for drinks
    // and lock picks.
    std::optional<PlayerView::WeaponList> weaponList() const;
    // Whether the player's list holds the weapon this item sells.
    bool sellsFrom(const PlayerView& player) const;
    // The fragment a weapon item's object name must contain to be sold ("melee", "throwable", "ranged"),
    // or null for drinks and lock picks.
    const char* nameFragment() const;
    // A price as the texts show it: general numeric form (150, 37.5).
    static std::string priceText(float price);

    static void reflect(TypeRegistry& r);

  private:
    Offer weaponOffer(const PlayerView* player, float cash) const;
    void show(const Offer& offer);
};

}  // namespace bc
