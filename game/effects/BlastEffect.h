#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Color.h"

namespace bc {

class TypeRegistry;

// What a blast looks and sounds like once its effect object is shown: the debris below it thrown out by an
// explosion push from its centre, its sound played louder the nearer the main camera stands (full within
// `fullVolumeDistance`, silent from `silentDistance` on), and the whole effect gone after `lifeTime`
// seconds (0: it stays, with its scorch). A blast within `shakeDistance` of the main camera shakes it.
class BlastEffect : public Behaviour {
    BC_COMPONENT(BlastEffect, Behaviour)
  public:
    float force = 6.f;
    float radius = 4.f;
    float upwardsModifier = 1.f;
    AssetRef sound;
    float fullVolumeDistance = 5.f;
    float silentDistance = 60.f;
    float lifeTime = 0.f;
    float shakeDistance = 0.f;  // a main camera this near shakes (its CameraShaker); 0: none

    void onEnable() override;
    void onPhysicsStep() override;

    // The blast's loudness heard `distance` away: 1 up close, falling off linearly to 0.
    float volumeAt(float distance) const;

    static void reflect(TypeRegistry& r);

  private:
    void throwDebris();
    void playSound();
    void shakeNearCamera();
    bool done_ = false;
    bool pushDue_ = false;
};

}  // namespace bc
