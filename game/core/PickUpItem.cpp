#include "game/core/PickUpItem.h"

#include "game/core/GameManager.h"
#include "game/core/Pickup.h"
#include "game/core/PlayerContact.h"
#include "game/player/PlayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void PickUpItem::reflect(TypeRegistry& r) {
    r.structure<W_AmmoPickUp>("W_AmmoPickUp")
        .field<&W_AmmoPickUp::WA_ID>("WA_ID")
        .field<&W_AmmoPickUp::PickUpAmmoQuantity>("PickUpAmmoQuantity");
    r.add<PickUpItem>().field<&PickUpItem::W_APU>("W_APU");
}

void PickUpItem::onStart() {
    if (GameObject* o = world().find("GameManager")) GM = Handle<GameManager>(o->getComponent<GameManager>());
    if (const GameManager* manager = GM.get()) PS = manager->playerScript();
}

void PickUpItem::onTriggerEnter(Collider& other) {
    if (!PlayerContact::isCharacter(other)) return;
    if (PlayerScript* player = PS.get()) addRounds(*player);
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    Pickup::vanish(gameObject());
}

void PickUpItem::addRounds(PlayerScript& player) const {
    const auto& weapons = player.PlayerWeapons;
    for (const W_AmmoPickUp& record : W_APU) {
        if (record.WA_ID < 0 || static_cast<std::size_t>(record.WA_ID) >= weapons.size()) continue;
        // The weapon checks its own id and ownership.
        if (PlayerWeaponObject* weapon = weapons[static_cast<std::size_t>(record.WA_ID)].get())
            weapon->AmmoIncrement(record.WA_ID, record.PickUpAmmoQuantity);
    }
}

}  // namespace bc
