#pragma once

#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class CanvasGroup;
class Image;
class Transform;
class TypeRegistry;

// One slot of an ammunition ring: a radially filled image turned to its place on the circle. A spent slot
// fades from full opacity to kSpentOpacity over 1 / FadeSpeed seconds of game time and stays dim until
// the ring is rebuilt.
class AmmoSlotObject : public Behaviour {
    BC_COMPONENT(AmmoSlotObject, Behaviour)
  public:
    static constexpr float kSpentOpacity = 0.3f;

    Handle<Transform> SlotTransform;  // turned about its local z to the slot's place
    Handle<Image> SlotImage;          // its fill is the slot's share of the circle
    Handle<CanvasGroup> CG;           // its opacity shows whether the round is spent
    float tParam = 0.f;               // fade progress, 0 to 1 (and on)
    float FadeSpeed = 4.f;            // fade progress per second
    bool StartFade = false;

    // Fill amount of the image and the z angle (degrees) of the slot's local rotation; x and y stay.
    void SetUpAmmoSlot(float ImageFillAmount, float Z_RotationValue);
    void onUpdate() override;

    // The opacity at a fade progress: 1 at 0, kSpentOpacity from 1 on.
    static float opacityAt(float progress);

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
