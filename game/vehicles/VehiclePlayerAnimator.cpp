/*
 * Pins a driver's hands and feet to four scene points through the Animator's inverse kinematics.
 * The Animator is looked up once at creation, and each IK pass then hands it the points' current
 * positions and rotations, so the limbs follow points that move.
 */
#include "game/vehicles/VehiclePlayerAnimator.h"

#include "platform/animation/Animator.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void VehiclePlayerAnimator::reflect(TypeRegistry& r) {
    // The bc:: prefix is needed because inside the class the plain name IKPoints means the member,
    // not the struct.
    r.structure<bc::IKPoints>("IKPoints")
        .field<&IKPoints::Hand_Right>("Hand_Right")
        .field<&IKPoints::Hand_Left>("Hand_Left")
        .field<&IKPoints::Foot_Right>("Foot_Right")
        .field<&IKPoints::Foot_Left>("Foot_Left");
    r.add<VehiclePlayerAnimator>()
        .field<&VehiclePlayerAnimator::IKPoints>("IKPoints")
        .field<&VehiclePlayerAnimator::PlayerBodyMesh>("PlayerBodyMesh")
        .expected()
        .field<&VehiclePlayerAnimator::animator>("animator")
        .field<&VehiclePlayerAnimator::ikActive>("ikActive");
}

void VehiclePlayerAnimator::onCreate() {
    // With no body mesh set, an animator assigned in the scene is kept; with one set, the lookup
    // result replaces it, even when that is null.
    if (const GameObject* body = PlayerBodyMesh.get())
        animator = Handle<Animator>(body->getComponent<Animator>());
}

void VehiclePlayerAnimator::onAnimatorIK(int) {
    Animator* a = animator.get();
    if (!a || !a->isActiveAndEnabled()) return;
    if (!ikActive) {
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
        a->setIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
        return;
    }
    // Pairs each goal with the address of its handle, so the handles are read afresh in every
    // pass.
    const std::pair<AvatarIKGoal, const Handle<Transform>*> goals[] = {
        {AvatarIKGoal::LeftHand, &IKPoints.Hand_Left},
        {AvatarIKGoal::RightHand, &IKPoints.Hand_Right},
        {AvatarIKGoal::RightFoot, &IKPoints.Foot_Right},
        {AvatarIKGoal::LeftFoot, &IKPoints.Foot_Left},
    };
    for (const auto& [goal, point] : goals) {
        a->setIKPositionWeight(goal, 1.f);
        a->setIKRotationWeight(goal, 1.f);
        if (const Transform* t = point->get()) {
            // These are world-space values, so the points may hang anywhere in the hierarchy.
            a->setIKPosition(goal, t->position());
            a->setIKRotation(goal, t->rotation());
        }
    }
}

}  // namespace bc
