/*
 * Handles hits on a training target. Customhealth takes damage off a HealthManager, and the hit
 * that uses it up closes the target through hitobj and fires the events. Effects that need time,
 * the hit particle and the removal of a sword dummy, run as routines beside it.
 */
#include "game/missions/Training.h"

#include "game/core/GameManager.h"
#include "game/enemies/HealthManager.h"
#include "platform/animation/RotationTween.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace bc {

void Training::reflect(TypeRegistry& r) {
    r.add<Training>()
        .field<&Training::hm>("hm")
        .field<&Training::damage>("damage")
        .field<&Training::hitobj>("hitobj")
        .field<&Training::punching>("punching")
        .field<&Training::sword>("sword")
        .field<&Training::particle>("particle")
        .field<&Training::ThisObjecthit>("ThisObjecthit")
        .field<&Training::ALLObjecthit>("ALLObjecthit")
        .op<&Training::Customhealth>("Customhealth")
        .op<&Training::SpawnParticle>("SpawnParticle")
        .op<&Training::SwordHit>("SwordHit");
}

void Training::onStart() {
    if (GameManager* manager = GameManager::find(world())) links_.gm = manager;
}

void Training::Customhealth() {
    // Doubles as the "still standing" flag: it is cleared on defeat, before any event runs, so the
    // defeat is handled once.
    if (!hitobj) return;
    // Looked up at the first hit that finds the handle empty, then kept.
    if (!hm) hm = gameObject().getComponent<HealthManager>();
    HealthManager* health = hm.get();
    if (!health) return;
    health->health -= damage;
    // Started before the defeat test, so the final hit shows its particle too.
    if (punching) startRoutine("SpawnParticle", SpawnParticle());
    if (health->health > 0) return;
    hitobj = false;
    if (sword) {
        topple();
        startRoutine("SwordHit", SwordHit(kSwordRemoveDelay));
        if (GameManager* manager = links_.gm.get()) {
            manager->PedestrianKilled();
            // PedestrianKilled comes first so that a tally it updates is current here. The test is
            // for equality: a tally already past the level's number does not fire the event.
            if (manager->Levelpedestrian == manager->pedestrianDefeated) ALLObjecthit.invoke();
        }
    }
    ThisObjecthit.invoke();
}

// A kinematic body ignores forces and gravity; clearing the flag lets the dummy fall while the
// tween turns it.
void Training::topple() {
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->isKinematic = false;
    if (auto* tween = gameObject().getComponent<RotationTween>()) tween->setEnabled(true);
}

Routine Training::SpawnParticle() {
    co_await wait::seconds(kParticleDelay);
    SceneLoader* loader = world().service<SceneLoader>();
    const GameObject* t = loader && !particle.empty() ? loader->loadTemplate(particle.path) : nullptr;
    // No loader, an empty path or a template that fails to load ends the effect quietly.
    if (!t) co_return;
    GameObject& copy = world().instantiate(*t, transform().position(), transform().rotation());
    // Activated explicitly, so the effect shows even if its template is stored inactive.
    copy.setActive(true);
    world().destroy(copy, kParticleLife);
}

Routine Training::SwordHit(float delay) {
    co_await wait::seconds(delay);
    gameObject().setActive(false);
}

}  // namespace bc
