#pragma once
#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

// Press and release lists for hold-to-act controls (accelerate, brake, fire): onDown when a pointer goes
// down on the element (or on one below it in the hierarchy), onUp when that pointer comes up, wherever it
// is then. A press whose element is disabled or deactivated while held is released at once (onUp runs),
// so a held control never sticks.
//
// On a desktop a key and a gamepad button may hold it too: onDown when either goes down, onUp when
// neither is held any more. Indexed by the UI service when the component is enabled: change them with
// bindKeys while it is on.
class PointerEvents final : public Behaviour {
    BC_COMPONENT(PointerEvents, Behaviour)
  public:
    KeyCode key = KeyCode::None;
    KeyCode gamepadButton = KeyCode::None;
    EventList onDown;
    EventList onUp;

    PointerEvents() = default;
    // A copy starts unpressed.
    PointerEvents(const PointerEvents& o)
        : Behaviour(o), key(o.key), gamepadButton(o.gamepadButton), onDown(o.onDown), onUp(o.onUp) {}

    // How many pointers hold it down now.
    int pressCount() const { return presses_; }
    bool pressed() const { return presses_ > 0; }

    // The UI service's side; a disabled component or one on an inactive object ignores them.
    void pointerDown();
    void pointerUp();

    // Scripts and scenarios: the script's pointer goes down on this element / comes up.
    void Press();
    void Release();

    // New key and gamepad button, indexed again at once when the component is on.
    void bindKeys(KeyCode newKey, KeyCode newGamepadButton);
    // One of its keys holds it down now.
    bool heldByKey() const { return keyHeld_; }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class UiSystem;
    int presses_ = 0;
    bool keyHeld_ = false;  // one press of presses_ is the keys'
};

}  // namespace bc
