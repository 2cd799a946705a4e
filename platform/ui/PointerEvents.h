#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/EventList.h"

namespace bc {

// Press and release lists for hold-to-act controls (accelerate, brake, fire): onDown when a pointer goes
// down on the element (or on one below it in the hierarchy), onUp when that pointer comes up, wherever it
// is then. A press whose element is disabled or deactivated while held is released at once (onUp runs),
// so a held control never sticks.
class PointerEvents final : public Behaviour {
    BC_COMPONENT(PointerEvents, Behaviour)
  public:
    EventList onDown;
    EventList onUp;

    PointerEvents() = default;
    // A copy starts unpressed.
    PointerEvents(const PointerEvents& o) : Behaviour(o), onDown(o.onDown), onUp(o.onUp) {}

    // How many pointers hold it down now.
    int pressCount() const { return presses_; }
    bool pressed() const { return presses_ > 0; }

    // The UI service's side; a disabled component or one on an inactive object ignores them.
    void pointerDown();
    void pointerUp();

    // Scripts and scenarios: the script's pointer goes down on this element / comes up.
    void Press();
    void Release();

    void onDisable() override;

  private:
    int presses_ = 0;
};

}  // namespace bc
