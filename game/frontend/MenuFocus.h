#pragma once
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class Button;
class TypeRegistry;

// Keyboard and gamepad focus over one panel's buttons, laid out in rows of `columns`: the arrows (or the
// d-pad) move the focus, Return (or the gamepad's south button) presses the focused button when it can be
// pressed. The focused button's image takes `focusColor`; the others keep `normalColor`. The focus starts
// on the first button each time the panel comes on, and rests while game time stands still.
class MenuFocus : public Behaviour {
    BC_COMPONENT(MenuFocus, Behaviour)
  public:
    std::vector<Handle<Button>> buttons;
    int columns = 1;
    Color normalColor{0.18f, 0.22f, 0.30f, 0.92f};
    Color focusColor{0.80f, 0.55f, 0.10f, 1.f};

    int focused() const { return focus_; }

    void onEnable() override;
    void onUpdate() override;

    static void reflect(TypeRegistry& r);

  private:
    void moveBy(int step);
    void paint();

    int focus_ = 0;
};

}  // namespace bc
