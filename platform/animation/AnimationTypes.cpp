/*
 * Binds the animation components to the names used in data: designer fields by field name,
 * operations by the name an event list calls. The strings are the outward contract, so renaming a
 * C++ member is harmless while changing a string breaks the data that uses it.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/animation/RotationTween.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc {

void registerAnimationTypes(TypeRegistry& registry) {
    // The ByName methods are bound because `play`, `setTrigger` and `resetTrigger` are overloaded,
    // and a bare member pointer to them would be ambiguous.
    registry.add<Animator>()
        .field<&Animator::graph>("graph")
        .field<&Animator::speed>("speed")
        .field<&Animator::applyRootMotion>("applyRootMotion")
        .op<&Animator::playByName>("Play")
        .op<&Animator::setTriggerByName>("SetTrigger")
        .op<&Animator::resetTriggerByName>("ResetTrigger")
        .op<&Animator::setSpeed>("SetSpeed");

    // AnimationClip is a plain struct, not a component, so it goes through `structure`.
    registry.structure<AnimationClip>("AnimationClip")
        .field<&AnimationClip::name>("name")
        .field<&AnimationClip::length>("length")
        .field<&AnimationClip::speed>("speed")
        .field<&AnimationClip::loop>("loop");
    registry.add<LegacyAnimation>()
        .field<&LegacyAnimation::clips>("clips")
        .field<&LegacyAnimation::clip>("clip")
        .field<&LegacyAnimation::playAutomatically>("playAutomatically")
        .op<&LegacyAnimation::playByName>("Play")
        .op<&LegacyAnimation::stopPlaying>("Stop");

    registry.add<RotationTween>()
        .field<&RotationTween::angles>("angles")
        .field<&RotationTween::duration>("duration")
        .field<&RotationTween::useUnscaledTime>("useUnscaledTime");
}

}  // namespace bc
