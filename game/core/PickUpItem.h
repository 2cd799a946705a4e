#pragma once
#include <vector>

#include "game/core/W_AmmoPickUp.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class GameManager;
class PlayerView;
class TypeRegistry;

// An ammunition pickup: the player walking into its trigger adds each record's rounds to the reserve of
// the owned weapon it names, and the pickup goes.
class PickUpItem : public Behaviour {
    BC_COMPONENT(PickUpItem, Behaviour)
  public:
    Handle<GameManager> GM;
    Handle<PlayerView> PS;
    std::vector<W_AmmoPickUp> W_APU;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

    // The records in order: a position outside the player's weapon list, a weapon there with another id,
    // or one not yet owned is skipped.
    void addRounds(PlayerView& player) const;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
