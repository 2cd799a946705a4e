/*
 * Turns a finger or mouse press on a round pad into a deflection that drives two virtual input
 * axes. Each update finds the pointer holding the pad, moves `knob_` toward it or back to the
 * centre, draws the result and then reports it. `knob_` holds the raw deflection in units of the
 * radius, and the dead zone is applied only when the value is read through `axis()`. Disabling
 * takes the same drawing and reporting steps with the knob centred, so the axes are let go as
 * well.
 */
#include "packages/touch/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace bc {

// The axis ids and the last reported value keep their initial values, so the copy declares its
// axes itself at its first report.
TouchStick::TouchStick(const TouchStick& o)
    : Behaviour(o),
      knob(o.knob),
      horizontalAxis(o.horizontalAxis),
      verticalAxis(o.verticalAxis),
      radius(o.radius),
      deadZone(o.deadZone),
      returnSpeed(o.returnSpeed),
      overrideColors(o.overrideColors),
      normalColor(o.normalColor),
      knobColor(o.knobColor),
      pressedColor(o.pressedColor) {}

void TouchStick::reflect(TypeRegistry& r) {
    r.add<TouchStick>()
        .field<&TouchStick::knob>("knob")
        .field<&TouchStick::horizontalAxis>("horizontalAxis")
        .field<&TouchStick::verticalAxis>("verticalAxis")
        .field<&TouchStick::radius>("radius")
        .field<&TouchStick::deadZone>("deadZone")
        .field<&TouchStick::returnSpeed>("returnSpeed")
        .field<&TouchStick::overrideColors>("overrideColors")
        .field<&TouchStick::normalColor>("normalColor")
        .field<&TouchStick::knobColor>("knobColor")
        .field<&TouchStick::pressedColor>("pressedColor");
}

// With a dead zone of 0.15, a deflection of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5 in the same
// direction. The cap of 0.99 keeps the divisor above zero.
glm::vec2 TouchStick::shaped(const glm::vec2& deflection, float deadZone) {
    const float length = glm::length(deflection);
    if (!(length > 0.f)) return glm::vec2(0.f);
    const float zone = std::clamp(deadZone, 0.f, 0.99f);
    const float clamped = std::min(length, 1.f);
    if (clamped <= zone) return glm::vec2(0.f);
    return deflection / length * ((clamped - zone) / (1.f - zone));
}

void TouchStick::onUpdate() {
    Input* input = world().service<Input>();
    const UiSystem* ui = world().service<UiSystem>();
    if (!input || !ui) return;
    if (const Pointer* p = holdingPointer(*input, *ui))
        follow(p->position);
    else
        springBack(world().time().unscaledDeltaTime());
    // Placing, painting and reporting come last because they read the `knob_` and `pointer_`
    // settled just above.
    placeKnob();
    paint();
    report(*input);
}

void TouchStick::onDisable() {
    if (!attached()) return;
    pointer_ = kNoPointer;
    knob_ = glm::vec2(0.f);
    placeKnob();
    if (Input* input = world().service<Input>()) report(*input);
}

// The pointer already holding the stick is tried first, so a second finger on the pad cannot take
// it over. If that one is gone, another may take hold in the same frame.
const Pointer* TouchStick::holdingPointer(const Input& input, const UiSystem& ui) {
    if (pointer_ != kNoPointer) {
        const Pointer* p = input.findPointer(pointer_);
        if (p && p->held && ownsElement(ui.pressedElement(pointer_))) return p;
        pointer_ = kNoPointer;
    }
    for (int i = 0; i < input.pointerCount(); ++i) {
        const Pointer& p = input.pointer(i);
        if (p.held && ownsElement(ui.pressedElement(p.id))) {
            pointer_ = p.id;
            return &p;
        }
    }
    return nullptr;
}

// The knob is a child of the pad, so a press that lands on it counts too.
bool TouchStick::ownsElement(const GameObject* element) const {
    return element && (element == &gameObject() || element->transform().isChildOf(gameObject().transform()));
}

void TouchStick::follow(const glm::vec2& pixel) {
    const RectTransform* pad = gameObject().getComponent<RectTransform>();
    const Canvas* canvas = Canvas::of(gameObject());
    if (!pad || !canvas || !(radius > 0.f)) return;
    // The radius is in canvas units and the pointer in pixels: with radius 80 and scale 2, 80
    // pixels from the centre is 80 / 160 = 0.5.
    const glm::vec2 offset = (pixel - pad->screenRect().center()) / (radius * canvas->scaleFactor());
    const float length = glm::length(offset);
    knob_ = length > 1.f ? offset / length : offset;
}

void TouchStick::springBack(float dt) {
    const float length = glm::length(knob_);
    // The last step lands exactly on zero, which `report` needs to release the axes; it also keeps
    // the division below away from a zero length.
    if (!(returnSpeed > 0.f) || length <= returnSpeed * dt) {
        knob_ = glm::vec2(0.f);
        return;
    }
    knob_ *= (length - returnSpeed * dt) / length;
}

void TouchStick::placeKnob() {
    if (RectTransform* k = knob.get()) k->setAnchoredPosition(knob_ * radius);
}

void TouchStick::paint() {
    if (!overrideColors) return;
    if (Image* pad = gameObject().getComponent<Image>()) pad->color = normalColor;
    if (RectTransform* k = knob.get())
        if (Image* face = k->gameObject().getComponent<Image>()) face->color = isHeld() ? pressedColor : knobColor;
}

void TouchStick::report(Input& input) {
    // The names can be edited at run time, so an id is looked up again when its name differs from
    // the one it came from.
    if (horizontalId_ < 0 || resolvedH_ != horizontalAxis) {
        horizontalId_ = input.declareAxis(horizontalAxis);
        resolvedH_ = horizontalAxis;
    }
    if (verticalId_ < 0 || resolvedV_ != verticalAxis) {
        verticalId_ = input.declareAxis(verticalAxis);
        resolvedV_ = verticalAxis;
    }
    const glm::vec2 value = axis();
    if (value == reported_) return;
    // At rest the stick lets go of its axes, so the keys and the gamepad drive them alone.
    if (value == glm::vec2(0.f)) {
        input.clearVirtualAxis(horizontalId_);
        input.clearVirtualAxis(verticalId_);
    } else {
        input.setVirtualAxis(horizontalId_, value.x);
        input.setVirtualAxis(verticalId_, value.y);
    }
    reported_ = value;
}

}  // namespace bc
