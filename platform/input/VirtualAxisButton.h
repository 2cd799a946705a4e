#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Behaviour.h"

namespace bc {

class Input;

// An on-screen button that drives a named axis while held: accelerate ("Vertical", +1), brake
// ("Vertical", -1), steer left and right ("Horizontal", -1 / +1). The UI calls Press and Release; the
// game forces it back with SetNeutral (the car buttons, when it pauses). The axis sees a change at the
// next input phase, like every other input.
class VirtualAxisButton final : public Behaviour {
    BC_COMPONENT(VirtualAxisButton, Behaviour)
  public:
    VirtualAxisButton() = default;
    // A copy is a new button: released, holding nothing.
    VirtualAxisButton(const VirtualAxisButton& o) : Behaviour(o), axisName(o.axisName), value(o.value) {}

    std::string axisName = "Horizontal";
    float value = 1.f;

    // Does nothing on a switched-off button, or without the input service.
    void press();
    void release();
    // Released, whatever it was.
    void setNeutral();
    bool isPressed() const { return pressed_; }

    void onEnable() override;
    void onDisable() override;  // a hidden button lets go

  private:
    int resolve(Input& input);

    int axisId_ = -1;  // looked up on enable, and again only if axisName has changed since
    std::string resolvedName_;
    std::uint32_t token_ = 0;
    bool pressed_ = false;
};

}  // namespace bc
