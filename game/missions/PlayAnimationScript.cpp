/*
 * Drives the animation of one actor, mostly by setting named boolean parameters on an Animator.
 * onEnable fills the animator or animation handle from the object itself and plays the starting
 * state; the operations registered in reflect then act on it when called. Separately, the trigger
 * callbacks record in the manager which conversation zone the actor is standing in.
 */
#include "game/missions/PlayAnimationScript.h"

#include "game/core/GameManager.h"
#include "game/missions/TriggerActionScript_Old.h"
#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace bc {

void PlayAnimationScript::reflect(TypeRegistry& r) {
    using T = PlayAnimationScript;
    r.add<T>()
        .field<&T::animator>("animator")
        .field<&T::animation>("animation")
        .field<&T::BloodSplash>("BloodSplash")
        .field<&T::triggerAnimation>("triggerAnimation")
        .field<&T::stateName>("stateName")
        .field<&T::isrigid>("isrigid")
        .field<&T::gm>("gm")
        .op<&T::StartCheering>("StartCheering")
        .op<&T::CallIdle>("CallIdle")
        .op<&T::Fall>("Fall")
        .op<&T::CAllAnimation>("CAllAnimation")
        .op<&T::Destroy>("Destroy")
        .op<&T::Smoking>("Smoking")
        .op<&T::Stab_Death>("Stab_Death")
        .op<&T::deathcall>("deathcall");
}

// An Animator on the object wins and a LegacyAnimation is looked for only without one. A component
// found here replaces the handle set by the designers; if neither exists the handles stay as they
// were. An empty stateName still binds the handle but plays nothing.
void PlayAnimationScript::onEnable() {
    if (GameManager* manager = GameManager::find(world())) gm = manager;
    if (Animator* own = gameObject().getComponent<Animator>()) {
        animator = own;
        if (!stateName.empty()) own->play(stateName);
    } else if (LegacyAnimation* clips = gameObject().getComponent<LegacyAnimation>()) {
        animation = clips;
        if (!stateName.empty()) clips->play(stateName);
    }
}

// Looks on this object at each call and ignores the animator handle, which may point to an
// Animator elsewhere when the object has none of its own.
void PlayAnimationScript::setOwn(const char* parameter, bool value) {
    if (Animator* own = gameObject().getComponent<Animator>()) own->setBool(parameter, value);
}

void PlayAnimationScript::StartCheering() {
    setOwn("Cheering", true);
}

void PlayAnimationScript::CallIdle() {
    if (Animator* a = animator.get()) {
        a->setBool("idle", true);
        a->setBool("Carried", false);
    }
}

// Without isrigid the argument plays no part: true and false both set the "Fall" parameter. With
// it, Fall(false) makes the colliders solid, the bodies dynamic and the Animator disabled.
void PlayAnimationScript::Fall(bool act) {
    Animator* a = animator.get();
    if (!isrigid) {
        if (a) a->setBool("Fall", true);
        return;
    }
    // false drops the actor as a loose body; true gives it back to its animation.
    for (Collider* c : gameObject().getComponentsInChildren<Collider>(true))
        c->isTrigger = act;
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>(true))
        body->isKinematic = act;
    // An Animator left running would keep posing the parts that physics is now meant to move.
    if (a) a->setEnabled(act);
}

// The parameter name comes from triggerAnimation; an empty one makes the call do nothing.
void PlayAnimationScript::CAllAnimation(bool anim) {
    if (Animator* a = animator.get(); a && !triggerAnimation.empty()) a->setBool(triggerAnimation, anim);
}

void PlayAnimationScript::Destroy() {
    setOwn("Destroy", true);
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();
}

void PlayAnimationScript::Smoking() {
    if (Animator* a = animator.get()) a->setBool("Smoking", true);
}

// The wait lives in deathcall, so the caller returns at once. The string must stay the one reflect
// registers.
void PlayAnimationScript::Stab_Death(float delay) {
    startRoutine("deathcall", Argument::of(delay));
}

Routine PlayAnimationScript::deathcall(float delay) {
    co_await wait::seconds(delay);
    // The handle is read after the wait, so an Animator bound in the meantime is the one used.
    if (Animator* a = animator.get()) a->setBool("stab", true);
}

bool PlayAnimationScript::isConversationZone(const GameObject& o) {
    return o.getComponent<TriggerActionScript_Old>() != nullptr;
}

// Colliders without a TriggerActionScript_Old leave the current zone untouched, on the way in and
// on the way out.
void PlayAnimationScript::onTriggerEnter(Collider& other) {
    auto* zone = other.gameObject().getComponent<TriggerActionScript_Old>();
    if (GameManager* manager = gm.get(); manager && zone) manager->currentAreaOfBreak = zone;
}

void PlayAnimationScript::onTriggerExit(Collider& other) {
    if (GameManager* manager = gm.get(); manager && isConversationZone(other.gameObject()))
        manager->currentAreaOfBreak.reset();
}

}  // namespace bc
