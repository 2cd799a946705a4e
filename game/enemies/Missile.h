#pragma once
#include "game/enemies/Rocket.h"

namespace bc {

// The player's rocket: wrecks the vehicle it hits, hurts an enemy with the damage of the weapon the player
// holds, and passes through other rockets and the player.
class Missile : public Rocket {
    BC_COMPONENT(Missile, Rocket)
  public:
    void onCollisionEnter(const Collision& collision) override;

    static void reflect(TypeRegistry& r);

  private:
    void hitEnemy(GameObject& other);
};

}  // namespace bc
