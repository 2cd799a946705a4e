#pragma once
#include "platform/reflect/FieldTypeOf.h"
#include "platform/runtime/Handle.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bc {

class Animator;
class TypeRegistry;

// Where the driver's hands and feet go: the wheel's two grips and the two pedals.
struct IKPoints {
    BC_DESIGNER_STRUCT
    Handle<Transform> Hand_Right;
    Handle<Transform> Hand_Left;
    Handle<Transform> Foot_Right;
    Handle<Transform> Foot_Left;
};

// On the driver body in the car (beside its Animator): during the animator's inverse-kinematics pass it
// pulls the hands onto the steering wheel and the feet onto the pedals, which the body's figure then shows.
class VehiclePlayerAnimator : public Behaviour {
    BC_COMPONENT(VehiclePlayerAnimator, Behaviour)
  public:
    bc::IKPoints IKPoints;
    Handle<GameObject> PlayerBodyMesh;
    Handle<Animator> animator;  // taken from PlayerBodyMesh at creation
    bool ikActive = true;

    void onCreate() override;
    void onAnimatorIK(int layer) override;

    static void reflect(TypeRegistry& r);
};

}  // namespace bc
