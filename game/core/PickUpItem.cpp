/*
 * Refills the player's weapons from an ammunition pickup. The manager found at start leads to the
 * player, whose view is kept for the trigger; on contact the records go to it in list order, a
 * sound plays and the pickup is removed. A scene check registered with the fields reports a record
 * that names no weapon.
 */
#include "game/core/PickUpItem.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/core/Pickup.h"
#include "game/core/PlayerContact.h"
#include "game/core/PlayerView.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

namespace {

// A record naming no place of the player's weapon list (the level manager's player).
std::optional<std::string> recordsInTheList(const Component& c) {
    const auto& pickup = static_cast<const PickUpItem&>(c);
    const PlayerView* player = PlayerContact::levelPlayer(c.gameObject());
    // With no player there is no list to measure against, so nothing is reported.
    if (!player) return std::nullopt;
    const std::size_t count = player->pickupWeaponCount();
    for (std::size_t i = 0; i < pickup.W_APU.size(); ++i) {
        const int id = pickup.W_APU[i].WA_ID;
        // With 5 weapons, ids 0 to 4 pass and 5 or -1 is reported; the first bad record ends the
        // check.
        if (id < 0 || static_cast<std::size_t>(id) >= count)
            return fmt::format(
                "W_APU[{}].WA_ID {} is outside the player's PlayerWeapons ({} of them): skipped", i, id,
                count);
    }
    return std::nullopt;
}

}  // namespace

void PickUpItem::reflect(TypeRegistry& r) {
    r.structure<W_AmmoPickUp>("W_AmmoPickUp")
        .field<&W_AmmoPickUp::WA_ID>("WA_ID")
        .field<&W_AmmoPickUp::PickUpAmmoQuantity>("PickUpAmmoQuantity");
    r.add<PickUpItem>().field<&PickUpItem::W_APU>("W_APU").sceneCheck(recordsInTheList);
}

void PickUpItem::onStart() {
    GM = Handle<GameManager>(GameManager::find(world()));
    if (const GameManager* manager = GM.get())
        PS = Handle<PlayerView>(manager->playerComponent<PlayerView>());
}

void PickUpItem::onTriggerEnter(Collider& other) {
    if (!PlayerContact::isCharacter(other)) return;
    // A missing player skips the rounds only; the sound and the removal still follow.
    if (PlayerView* player = PS.get()) addRounds(*player);
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
    Pickup::vanish(gameObject());
}

void PickUpItem::addRounds(PlayerView& player) const {
    // The weapon checks its own id and ownership; an id outside the list adds nothing.
    for (const W_AmmoPickUp& record : W_APU)
        player.addPickupRounds(record.WA_ID, record.PickUpAmmoQuantity);
}

}  // namespace bc
