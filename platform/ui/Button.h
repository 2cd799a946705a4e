#pragma once
#include "platform/input/KeyCode.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"
#include "platform/scene/EventList.h"

namespace bc {

// A control that runs its onClick list when a pointer goes down and comes up on it. A button that is not
// interactable (or disabled, or under a non-interactable canvas group) does nothing, yet still takes
// the touch, so nothing beneath it is pressed instead.
//
// On a desktop a key and a gamepad button may click it too, on the frame they go down, while it is
// interactable and its canvas is on. The UI service indexes the two when the button is enabled: change
// them with bindKeys while it is on.
class Button final : public Behaviour {
    BC_COMPONENT(Button, Behaviour)
  public:
    bool interactable = true;
    // What a button that cannot be pressed, and the label on it, are drawn multiplied by.
    Color disabledTint{0.62f, 0.62f, 0.62f, 0.6f};
    KeyCode key = KeyCode::None;
    KeyCode gamepadButton = KeyCode::None;
    EventList onClick;

    // Interactable, enabled on an active object, and every canvas group above interactable.
    bool isInteractable() const;
    // Runs onClick when interactable; true when it ran.
    bool click();
    // New key and gamepad button, indexed again at once when the button is on.
    void bindKeys(KeyCode newKey, KeyCode newGamepadButton);

    void Click() { click(); }
    void SetInteractable(bool on) { interactable = on; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace bc
