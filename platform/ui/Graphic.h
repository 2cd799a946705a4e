#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

// What Text and Image share: a colour, and whether the element takes touches (a raycast target). A touch
// goes to the topmost enabled graphic under it that takes touches; the Button and PointerEvents at or
// above that element then act on it.
class Graphic : public Behaviour {
    BC_COMPONENT(Graphic, Behaviour)
  public:
    Color color;
    bool raycastTarget = true;

    // Whether the pointer can land on this element (the canvas groups above are the UI service's part).
    bool takesTouches() const { return raycastTarget && isActiveAndEnabled(); }
    // The colour to draw: its own with the alpha of the canvas groups above multiplied in, dimmed by the
    // button's disabledTint when it is a button's, or its label's, that is not interactable.
    Color drawColor() const;

    void SetColorAlpha(float alpha) { color.a = alpha; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace bc
