/*
 * Sets one slot's share and place on the ring, then dims it frame by frame once StartFade is
 * raised. The ring only raises the flag; nothing here lowers it, so a slot stays spent until a
 * rebuilt ring brings a fresh copy.
 */
#include "game/core/AmmoSlotObject.h"

#include <glm/common.hpp>

#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace bc {

void AmmoSlotObject::reflect(TypeRegistry& r) {
    r.add<AmmoSlotObject>()
        .field<&AmmoSlotObject::SlotTransform>("SlotTransform")
        .field<&AmmoSlotObject::SlotImage>("SlotImage")
        .field<&AmmoSlotObject::CG>("CG")
        .field<&AmmoSlotObject::tParam>("tParam")
        .field<&AmmoSlotObject::FadeSpeed>("FadeSpeed")
        .field<&AmmoSlotObject::StartFade>("StartFade")
        .op<&AmmoSlotObject::SetUpAmmoSlot>("SetUpAmmoSlot");
}

void AmmoSlotObject::SetUpAmmoSlot(float ImageFillAmount, float Z_RotationValue) {
    // A template missing one of its parts still gets the other.
    if (Image* image = SlotImage.get()) image->setFillAmount(ImageFillAmount);
    if (Transform* t = SlotTransform.get()) {
        glm::vec3 angles = t->localEulerAngles();
        angles.z = Z_RotationValue;
        t->setLocalEulerAngles(angles);
    }
}

void AmmoSlotObject::onUpdate() {
    if (!StartFade) return;
    tParam += time().deltaTime() * FadeSpeed;
    if (CanvasGroup* group = CG.get()) group->alpha = opacityAt(tParam);
}

// Progress 0.5 gives 1 - 0.7 * 0.5 = 0.65. The clamp matters because tParam keeps growing after
// the fade is done; without it the opacity would sink below kSpentOpacity.
float AmmoSlotObject::opacityAt(float progress) {
    return glm::mix(1.f, kSpentOpacity, glm::clamp(progress, 0.f, 1.f));
}

}  // namespace bc
