#pragma once
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class PlayerScript;
class Text;
class TypeRegistry;

// The HUD's slot row on a level whose weapons are in the selection panel: the caption names the weapon in
// hand and the count shows a gun's magazine and reserve ("7 / 43"), or nothing for a weapon with no rounds.
// Levels of slot weapons (any in the slot arrays) keep the row as their slot arrays write it. Rewrites the texts
// only when what they show changes.
class HeldWeaponReadout final : public Behaviour {
    BC_COMPONENT(HeldWeaponReadout, Behaviour)
  public:
    Handle<Text> caption;
    Handle<Text> count;

    // What the row reads for the player now; false on a level of slot weapons.
    static bool describe(const PlayerScript& player, std::string& caption, std::string& count);

    void onUpdate() override;
    static void reflect(TypeRegistry& r);

  private:
    PlayerScript* player() const;
    std::string caption_, count_;  // kept between frames: no allocation once they have grown
};

}  // namespace bc
