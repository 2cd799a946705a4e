#pragma once
#include "game/enemies/Rocket.h"

namespace bc {

// A vehicle's shell: kills the player it touches outright and empties the HUD's health bar; passes
// through rockets and vehicles.
class MissileTank : public Rocket {
    BC_COMPONENT(MissileTank, Rocket)
  public:
    void onCollisionEnter(const Collision& collision) override;

    static void reflect(TypeRegistry& r);

  private:
    void killPlayer(GameObject& player);
};

}  // namespace bc
