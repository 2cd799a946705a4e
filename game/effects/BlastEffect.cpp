/*
 * Plays a blast once, when its object is first enabled. onEnable starts the sound and the camera
 * shake and schedules the object's removal, but leaves the debris push to the next physics step
 * through pushDue_. Sound and shake both depend on the distance to the object tagged MainCamera
 * and are skipped without one.
 */
#include "game/effects/BlastEffect.h"

#include <algorithm>

#include "game/effects/CameraShaker.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void BlastEffect::reflect(TypeRegistry& r) {
    r.add<BlastEffect>()
        .field<&BlastEffect::force>("force")
        .field<&BlastEffect::radius>("radius")
        .field<&BlastEffect::upwardsModifier>("upwardsModifier")
        .field<&BlastEffect::sound>("sound")
        .field<&BlastEffect::fullVolumeDistance>("fullVolumeDistance")
        .field<&BlastEffect::silentDistance>("silentDistance")
        .field<&BlastEffect::lifeTime>("lifeTime")
        .field<&BlastEffect::shakeDistance>("shakeDistance");
}

void BlastEffect::onEnable() {
    // Once per copy: the blast copies are made hidden and shown when they go off.
    if (done_) return;
    // Stays set for the life of the object, so hiding and showing it again doesn't repeat the
    // blast.
    done_ = true;
    pushDue_ = true;  // on the next physics step, when the debris below have joined the simulation
    playSound();
    shakeNearCamera();
    if (lifeTime > 0.f) world().destroy(gameObject(), lifeTime);
}

void BlastEffect::onPhysicsStep() {
    if (!pushDue_) return;
    // Cleared before the push, so the debris get one impulse and not one per step.
    pushDue_ = false;
    throwDebris();
}

float BlastEffect::volumeAt(float distance) const {
    if (distance <= fullVolumeDistance) return 1.f;
    // Keeps the division below from a zero or negative span; the sound then cuts straight from
    // full to silent.
    if (silentDistance <= fullVolumeDistance) return 0.f;
    // With the default distances 5 and 60, a camera 32.5 away hears 1 - 27.5 / 55 = 0.5.
    return std::clamp(1.f - (distance - fullVolumeDistance) / (silentDistance - fullVolumeDistance), 0.f, 1.f);
}

void BlastEffect::throwDebris() {
    const glm::vec3 centre = transform().position();
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>())
        body->addExplosionForce(force, centre, radius, upwardsModifier, ForceMode::Impulse);
}

void BlastEffect::shakeNearCamera() {
    GameObject* camera = world().findWithTag("MainCamera");
    CameraShaker* shaker = camera ? camera->getComponent<CameraShaker>() : nullptr;
    if (!shaker || glm::distance(camera->transform().position(), transform().position()) > shakeDistance) return;
    // Enabled before the call, so a shaker that is switched off in the scene is on when the shake
    // starts.
    shaker->setEnabled(true);
    shaker->ShakeCam();
}

void BlastEffect::playSound() {
    if (sound.empty()) return;
    AudioSource* source = gameObject().getComponent<AudioSource>();
    const GameObject* listener = world().findWithTag("MainCamera");
    if (!source || !listener) return;
    const float volume = volumeAt(glm::distance(listener->transform().position(), transform().position()));
    if (volume > 0.f) source->playOneShot(sound.path, volume);
}

}  // namespace bc
