#pragma once
#include <vector>

#include "platform/input/KeyBindings.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FreshOnCopy.h"

namespace bc {

class Button;
class Input;
class PlayerScript;
class ThirdPersonCamera;
class TypeRegistry;
class UIController;

// The keyboard, mouse and pad as a player of desktop action games holds them, beside the touch HUD, on the
// HUD's object. Its bindings (kept in the preferences store) make the desktop keys stand in for the HUD
// buttons' own keys: the left button fires or strikes, E takes down or acts, Escape pauses, the pad's
// triggers fire and aim. What has no HUD button it does itself while the player is on foot and playing: the
// right button aims (the camera comes over the shoulder), Q or the wheel cycles the weapons in the panel, 1-4
// pick the panel's first four. It asks for the cursor to be captured while playing and free otherwise.
class DesktopControls final : public Behaviour {
    BC_COMPONENT(DesktopControls, Behaviour)
  public:
    // The actions, in the order they are defined (their binding ids).
    enum Action : int {
        Fire, Attack, Aim, TakeDown, Use, Reload, Throw, NextWeapon, Slot1, Slot2, Slot3, Slot4, Pause, Jump,
        Crouch, Run, ActionCount
    };
    static constexpr float kTriggerPress = 0.5f;  // a trigger pushed past this is a press

    bool captureCursor = true;  // mouse-look with a captured cursor while playing
    // The HUD's slot-weapon buttons: on a level whose weapons are in the panel, 1-4 pick the panel's and
    // these give up their number keys.
    std::vector<Handle<Button>> slotButtons;

    KeyBindings& bindings() { return live_.bindings; }
    // After a change to bindings(): stores them and makes them act.
    void ApplyBindings();
    void ResetBindings();
    // Rebinds an action by names ("Fire", "Key" / "Alt" / "Pad", "Mouse0"); false for an unknown name.
    bool Rebind(const std::string& action, const std::string& slot, const std::string& key);

    // Whether the player is on foot, the game runs and no panel or menu is up.
    bool playing() const;
    bool aiming() const { return live_.aiming; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    struct Live {
        KeyBindings bindings;
        Input* aliased = nullptr;  // the input the stand-ins were put on
        bool aiming = false;
        bool triggerFire = false;
        bool slotsTaken = false;
    };
    bool takeSlotKeys();
    void defineActions();
    void installAliases();
    void removeAliases();
    void setAiming(bool on);
    void cycleWeapon(int step) const;
    void selectSlot(int slot) const;
    PlayerScript* player() const;
    ThirdPersonCamera* camera() const;
    void triggers(Input& input);

    FreshOnCopy<Live> live_;
};

}  // namespace bc
