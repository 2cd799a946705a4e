/*
 * Starts both sources when enabled, then each frame maps the controller's revs, throttle and slip
 * to pitch and volume. Either source may be unset and is then skipped; without a controller on the
 * same object, pitch and volume stay as they were.
 */
#include "packages/vehicle/CarSounds.h"

#include <algorithm>

#include "packages/vehicle/CarController.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace bc {

void CarSounds::reflect(TypeRegistry& r) {
    r.add<CarSounds>()
        .field<&CarSounds::engine>("engine")
        .field<&CarSounds::tyres>("tyres")
        .field<&CarSounds::idlePitch>("idlePitch")
        .field<&CarSounds::redLinePitch>("redLinePitch")
        .field<&CarSounds::idleVolume>("idleVolume")
        .field<&CarSounds::slipForSqueal>("slipForSqueal");
}

void CarSounds::onEnable() {
    car_ = Handle<CarController>(gameObject().getComponent<CarController>());
    // A source that is already playing is left to run on.
    for (AudioSource* s : {engine.get(), tyres.get()})
        if (s && !s->isPlaying()) s->play();
}

void CarSounds::onDisable() {
    for (AudioSource* s : {engine.get(), tyres.get()})
        if (s) s->stop();
}

void CarSounds::onUpdate() {
    const CarController* car = car_.get();
    if (!car) return;
    if (AudioSource* e = engine.get()) {
        // 3700 rpm is halfway from 900 to 6500, so the default pitches give 0.6 + 1.4 * 0.5 = 1.3.
        const float revs = std::clamp(
            (car->rpm() - CarGearbox::kIdleRpm) / (CarGearbox::kRedLineRpm - CarGearbox::kIdleRpm), 0.f, 1.f);
        e->pitch = idlePitch + (redLinePitch - idlePitch) * revs;
        e->setVolume(idleVolume + (1.f - idleVolume) * std::clamp(car->throttle(), 0.f, 1.f));
    }
    if (AudioSource* t = tyres.get()) {
        // Rescaled so that the squeal starts from silence at the threshold: with 0.15, a slip of
        // 0.575 gives volume 0.5.
        const float slide = std::clamp((car->slip() - slipForSqueal) / (1.f - slipForSqueal), 0.f, 1.f);
        t->setVolume(slide);
    }
}

}  // namespace bc
