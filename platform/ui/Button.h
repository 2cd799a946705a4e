#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

// A control that runs its onClick list when a pointer goes down and comes up on it. A button that is not
// interactable (or disabled, or under a non-interactable canvas group) does nothing, yet still takes
// the touch, so nothing beneath it is pressed instead.
class Button final : public Behaviour {
    BC_COMPONENT(Button, Behaviour)
  public:
    bool interactable = true;
    EventList onClick;

    // Interactable, enabled on an active object, and every canvas group above interactable.
    bool isInteractable() const;
    // Runs onClick when interactable; true when it ran.
    bool click();

    void Click() { click(); }
    void SetInteractable(bool on) { interactable = on; }
};

}  // namespace bc
