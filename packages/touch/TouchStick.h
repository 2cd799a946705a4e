#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class GameObject;
class Input;
class RectTransform;
struct Pointer;
class TypeRegistry;
class UiSystem;

// An on-screen stick: a round pad on a canvas (its own element, with an Image that takes touches) and a
// knob (a child element anchored at the pad's centre). A finger or the mouse that goes down on the pad
// drags the knob, held within `radius` canvas units of the centre; its deflection (-1..1 on each axis)
// goes into the input's virtual axes `horizontalAxis` and `verticalAxis`, where the keys and the gamepad
// feed the same names. Inside `deadZone` it reads 0, beyond it the rest of the travel is rescaled to
// 0..1. Let go, the knob springs back to the centre at `returnSpeed` (full travel per second, real time;
// 0 snaps) and the axes follow it down.
//
// With `overrideColors` the stick paints its pad and knob itself: `normalColor` / `knobColor` at rest,
// `pressedColor` on the knob while held (the HUD sets it in its recording mode).
class TouchStick : public Behaviour {
    BC_COMPONENT(TouchStick, Behaviour)
  public:
    TouchStick() = default;
    // A copy is a stick at rest, holding no pointer and no axis.
    TouchStick(const TouchStick& o);

    Handle<RectTransform> knob;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 80.f;
    float deadZone = 0.15f;
    float returnSpeed = 8.f;
    bool overrideColors = false;
    Color normalColor{1.f, 1.f, 1.f, 0.35f};
    Color knobColor{1.f, 1.f, 1.f, 0.8f};
    Color pressedColor{0.95f, 0.78f, 0.25f, 1.f};

    // The knob's deflection as reported: dead zone applied, length at most 1.
    glm::vec2 axis() const { return shaped(knob_, deadZone); }
    float Horizontal() const { return axis().x; }
    float Vertical() const { return axis().y; }
    // Where the knob is, before the dead zone (length at most 1).
    glm::vec2 knobOffset() const { return knob_; }
    bool isHeld() const { return pointer_ != kNoPointer; }

    // A deflection with the dead zone taken out: 0 inside it, the rest of the travel rescaled to 0..1.
    static glm::vec2 shaped(const glm::vec2& deflection, float deadZone);

    void onUpdate() override;
    void onDisable() override;  // a hidden stick lets go and centres

    static void reflect(TypeRegistry& r);

  private:
    static constexpr int kNoPointer = -1000;

    // The pointer holding the stick this frame (the one that went down on it), or null.
    const Pointer* holdingPointer(const Input& input, const UiSystem& ui);
    bool ownsElement(const GameObject* element) const;
    void follow(const glm::vec2& pixel);
    void springBack(float dt);
    void placeKnob();
    void paint();
    void report(Input& input);

    glm::vec2 knob_{0.f};
    glm::vec2 reported_{0.f};
    int pointer_ = kNoPointer;
    int horizontalId_ = -1;
    int verticalId_ = -1;
    std::string resolvedH_, resolvedV_;
};

}  // namespace bc
